#include "platform/forms/StdControls.h"

#include "platform/forms/Form.h"
#include "platform/graphics/Font.h"
#include <QApplication>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <memory>

namespace qu {
namespace {

// A mebibyte of text: words of seven letters, or one run of letters without a blank.
QString MebibyteOf(bool words)
{
    const QString unit = words ? QStringLiteral("abcdefg ") : QStringLiteral("abcdefgh");
    return unit.repeated((1 << 20) / unit.size());
}

// --- TLabel ------------------------------------------------------------------------------------

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetBounds(0, 0, 400, 300);
        form.Show();
        QApplication::processEvents(); // a label paints once its window is on screen
    }
    TLabel* MakeLabel(const QString& caption, int width, int lines, bool wordWrap)
    {
        auto* label = new TLabel(&form);
        label->SetParent(&form);
        label->SetAutoSize(false);
        label->SetColor(clWhite);
        label->SetWordWrap(wordWrap);
        label->SetBounds(0, 0, width, lines * LineHeight());
        label->SetCaption(caption);
        return label;
    }
    int Advance(const QString& text) const { return QFontMetrics(form.Font()->Handle()).horizontalAdvance(text); }
    int LineHeight() const { return QFontMetrics(form.Font()->Handle()).height(); }
    static QImage Painted(TLabel* label)
    {
        label->Repaint();
        return label->Surface().convertToFormat(QImage::Format_RGB32);
    }

    TForm form;
};

TEST_F(LabelTest, WordWrapBreaksAtBlanksSoThatEachLineFits)
{
    struct Case {
        const char* caption;
        QString widthOf; // the label is as wide as this text
        int extra;       // plus this many pixels
        const char* expected; // the lines drawn, as line feeds
    } cases[] = {
        {"aaaa bbbb cccc dddd", QStringLiteral("aaaa bbbb"), 0, "aaaa bbbb\ncccc dddd"},
        {"aaaa bbbb cccc dddd", QStringLiteral("aaaa bbbb"), -1, "aaaa\nbbbb\ncccc\ndddd"},
        {"aaaaaaaaaaaa bb", QStringLiteral("aaaa"), 0, "aaaaaaaaaaaa\nbb"}, // a long word stays whole
        {"aa\nbb cc dd", QStringLiteral("bb cc"), 1, "aa\nbb cc\ndd"},
        {"  aa bb", QStringLiteral("aa bb"), 0, "aa bb"}, // leading blanks go
    };
    for (const Case& c : cases) {
        const int width = Advance(c.widthOf) + c.extra;
        TLabel* wrapped = MakeLabel(QString::fromLatin1(c.caption), width, 5, true);
        TLabel* expected = MakeLabel(QString::fromLatin1(c.expected), width, 5, false);
        EXPECT_TRUE(Painted(wrapped) == Painted(expected)) << c.caption;
        delete wrapped;
        delete expected;
    }
}

TEST_F(LabelTest, WrappingAMebibyteCaptionCostsItsLengthAtAnyWidth)
{
    // Beyond the largest picture (nothing is drawn) and as wide as a picture may be: the caption
    // is broken once per paint, word by word, and only as far as the label shows lines.
    for (const int width : {16777215, 30000}) {
        TLabel* label = MakeLabel(MebibyteOf(true), width, 2, true);
        const QImage picture = Painted(label);
        if (width == 30000) {
            ASSERT_FALSE(picture.isNull());
            QImage blank(4 * Advance(QStringLiteral("abcdefg ")), LineHeight(), QImage::Format_RGB32);
            blank.fill(Qt::white);
            EXPECT_FALSE(picture.copy(blank.rect()) == blank) << "text on the first line";
        }
        delete label;
    }
}

// --- TMemo -------------------------------------------------------------------------------------

class MemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetBounds(0, 0, 400, 300);
        memo = new TMemo(&form);
        memo->SetParent(&form);
        memo->SetBounds(0, 0, 185, 89);
        form.Show();
        QApplication::processEvents();
    }
    // Where each laid-out line of the first block starts.
    std::vector<int> LineStarts() const
    {
        const QTextLayout* layout = memo->Editor()->document()->firstBlock().layout();
        std::vector<int> starts;
        for (int i = 0; i < layout->lineCount(); ++i)
            starts.push_back(layout->lineAt(i).textStart());
        return starts;
    }

    TForm form;
    TMemo* memo = nullptr;
};

TEST_F(MemoTest, WordsWrapAtBlanksAndOnlyALongUnbrokenRunBreaksAnywhere)
{
    const QString words = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa ");
    memo->SetLines({words});
    std::vector<int> starts = LineStarts();
    ASSERT_GT(starts.size(), 1u);
    for (const int start : starts)
        EXPECT_TRUE(start == 0 || words.at(start - 1) == QLatin1Char(' ')) << "a line starts inside a word at " << start;

    // A run of letters too long for any line starts right after the words before it.
    const QString run = QStringLiteral("alpha beta ") + QString(5000, QLatin1Char('x'));
    memo->SetLines({run});
    starts = LineStarts();
    ASSERT_GT(starts.size(), 2u);
    EXPECT_GT(starts[1], 11) << "the run begins on the first line";
    EXPECT_EQ(memo->Lines(), QStringList{run});

    // New text without such a run wraps at blanks again.
    memo->SetLines({words});
    for (const int start : LineStarts())
        EXPECT_TRUE(start == 0 || words.at(start - 1) == QLatin1Char(' ')) << start;
}

TEST_F(MemoTest, AnEditThatMakesALongRunBreaksItAnywhere)
{
    memo->SetLines({QStringLiteral("alpha beta ")});
    QTextCursor cursor(memo->Editor()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString(5000, QLatin1Char('x')));
    QApplication::processEvents();
    const std::vector<int> starts = LineStarts();
    ASSERT_GT(starts.size(), 2u);
    EXPECT_GT(starts[1], 11);
}

TEST_F(MemoTest, AMebibyteLineIsTakenAndReadBack)
{
    for (const bool words : {false, true}) {
        const QString line = MebibyteOf(words);
        memo->SetLines({QStringLiteral("first"), line});
        QApplication::processEvents();
        const QStringList lines = memo->Lines();
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[1] == line) << "words " << words;
    }
}

} // namespace
} // namespace qu
