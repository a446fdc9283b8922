/*
 * Checks that standard component classes are registered and that a form made of them survives
 * reading and writing. The first test reads a text, inspects the components, compares the written
 * text with a full expected one, and reads and writes it a second time. The picture data is masked
 * in the first comparison and checked as an image afterwards. The second test reads tables whose
 * database does not exist and checks where the error points and what it says.
 */
#include "platform/forms/StandardClasses.h"

#include "platform/forms/ClassRegistry.h"
#include "platform/forms/ExtControls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormReader.h"
#include "platform/forms/FormWriter.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdControls.h"
#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace qu {
namespace {

// Gives a picture of one colour as PNG data in hexadecimal, two digits to a byte, ready to stand
// between the braces of Picture.Data.
QString PngHex(int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QByteArray data;
    // The buffer writes straight into data, so data has to be declared first and outlive it.
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return QString::fromLatin1(data.toHex().toUpper());
}

TEST(StandardClasses, AreRegisteredAndFormsOfThemRoundTrip)
{
    for (const char* name : {"TForm", "TShape", "TImage", "TLabel", "TBevel", "TGroupBox", "TMemo", "TPageControl", "TTabSheet"})
        EXPECT_NE(FindComponentClass(QString::fromLatin1(name)), nullptr) << name;

    // The 7 by 5 picture goes in for %1. Image1 has no size in the text, Memo1 sits inside Group1,
    // and ActivePage names Sheet2 before that sheet appears, so the text also covers AutoSize,
    // nesting and a forward reference.
    const QString text = QStringLiteral(
                             "object Form1: TForm\n"
                             "  Caption = 'Panel'\n"
                             "  object Shape1: TShape\n    Width = 40\n    Height = 20\n  end\n"
                             "  object Image1: TImage\n    AutoSize = True\n    Picture.Data = {%1}\n  end\n"
                             "  object Label1: TLabel\n    Caption = 'Bit 0'\n    Transparent = True\n  end\n"
                             "  object Bevel1: TBevel\n    Shape = bsTopLine\n  end\n"
                             "  object Group1: TGroupBox\n    Caption = 'Group'\n"
                             "    object Memo1: TMemo\n      Lines.Strings = (\n        'one'\n        ''\n        'three')\n    end\n"
                             "  end\n"
                             "  object Pages: TPageControl\n    Width = 300\n    Height = 200\n    ActivePage = Sheet2\n"
                             "    object Sheet1: TTabSheet\n      Caption = 'First'\n    end\n"
                             "    object Sheet2: TTabSheet\n      Caption = 'Second'\n    end\n"
                             "  end\n"
                             "end\n")
                             .arg(PngHex(7, 5, qRgb(255, 0, 0)));
    std::unique_ptr<TComponent> root(ReadComponent(text));
    auto* form = dynamic_cast<TForm*>(root.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Panel"));
    auto* image = dynamic_cast<TImage*>(form->FindComponent(QStringLiteral("Image1")));
    EXPECT_EQ(image->Width(), 7); // AutoSize takes the picture's size
    EXPECT_EQ(image->Height(), 5);
    EXPECT_EQ(image->Picture()->Image().pixel(3, 2), qRgb(255, 0, 0));
    auto* memo = dynamic_cast<TMemo*>(form->FindComponent(QStringLiteral("Memo1")));
    EXPECT_EQ(memo->Lines(), (QStringList{"one", "", "three"}));
    // FindComponent returns a TComponent, so a dynamic_cast is needed to reach the QWidget part of
    // the same object before the pointers are compared.
    EXPECT_EQ(memo->parentWidget(), form->FindComponent(QStringLiteral("Group1")) ? dynamic_cast<QWidget*>(form->FindComponent(QStringLiteral("Group1"))) : nullptr);
    auto* pages = dynamic_cast<TPageControl*>(form->FindComponent(QStringLiteral("Pages")));
    ASSERT_EQ(pages->PageCount(), 2);
    // Indexes count from 0, so Sheet2 is page 1.
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    auto* label = dynamic_cast<TLabel*>(form->FindComponent(QStringLiteral("Label1")));
    EXPECT_GT(label->Width(), 0); // sized to its text
    // One line of the label's own font. It is computed because font sizes differ between machines.
    EXPECT_EQ(label->Height(), QFontMetrics(label->Font()->Handle()).height());

    // What the writer gives is compared with what it should give (a property it dropped would
    // otherwise be dropped on both sides of a second round). The picture is written as Qt encodes
    // it, so its data is compared as a picture, after the text.
    QString written = WriteComponent(form);
    // Some lines here were not in the input: sizes set by AutoSize and by layout, tab orders, and
    // the picture's transparent colour. TabOrder counts within a parent: Group1 has 0 and Pages 1
    // on the form, and Memo1 has 0 in its group. A sheet fits the 300 by 200 page control, as 4 +
    // 292 + 4 = 300 and 28 + 168 + 4 = 200. The order of the properties is compared too, so a
    // reordering in a class changes this text.
    const QString expected = QStringLiteral(
        "object Form1: TForm\n"
        "  Caption = 'Panel'\n"
        "  object Shape1: TShape\n    Width = 40\n    Height = 20\n  end\n"
        "  object Image1: TImage\n    Width = 7\n    Height = 5\n    Picture.TransparentColor = clRed\n"
        "    Picture.Data = {...}\n    AutoSize = True\n  end\n"
        "  object Label1: TLabel\n    Width = %1\n    Height = %2\n    Caption = 'Bit 0'\n    Transparent = True\n  end\n"
        "  object Bevel1: TBevel\n    Shape = bsTopLine\n  end\n"
        "  object Group1: TGroupBox\n    Caption = 'Group'\n    TabOrder = 0\n"
        "    object Memo1: TMemo\n      Lines.Strings = (\n        'one'\n        ''\n        'three')\n      TabOrder = 0\n    end\n"
        "  end\n"
        "  object Pages: TPageControl\n    Width = 300\n    Height = 200\n    ActivePage = Sheet2\n    TabOrder = 1\n"
        "    object Sheet1: TTabSheet\n      Left = 4\n      Top = 28\n      Width = 292\n      Height = 168\n      Caption = 'First'\n    end\n"
        "    object Sheet2: TTabSheet\n      Left = 4\n      Top = 28\n      Width = 292\n      Height = 168\n      Caption = 'Second'\n    end\n"
        "  end\n"
        "end\n").arg(label->Width()).arg(label->Height());
    // The set [^}] also matches line breaks, so data spread over several lines is replaced as a
    // whole.
    const QRegularExpression pictureData(QStringLiteral("Picture\\.Data = \\{[^}]*\\}"));
    // replace changes the string it is called on, so it works on a copy; written is read back
    // below and needs its picture data.
    EXPECT_EQ(QString(written).replace(pictureData, QStringLiteral("Picture.Data = {...}")).toStdString(), expected.toStdString());

    std::unique_ptr<TComponent> again(ReadComponent(written));
    auto* imageAgain = dynamic_cast<TImage*>(again->FindComponent(QStringLiteral("Image1")));
    ASSERT_NE(imageAgain, nullptr);
    // Both pictures are brought to one pixel format, so that a difference in format alone does not
    // count as a difference in the picture.
    EXPECT_EQ(imageAgain->Picture()->Image().convertToFormat(QImage::Format_RGB32),
              image->Picture()->Image().convertToFormat(QImage::Format_RGB32));
    // Nothing is masked here, so the picture data must come out the same as well.
    EXPECT_EQ(WriteComponent(again.get()).toStdString(), written.toStdString());
}


TEST(StandardClasses, ATableThatCannotOpenWhenLoadedIsAFormErrorAtItsObject)
{
    // The folder is new and empty, so missing.db does not exist in it. It is removed when dir goes
    // out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    struct Case {
        QString text;
        int line, column;
        QString names;
    } cases[] = {
        {QStringLiteral("object Form1: TForm\n  object Table1: TTable\n    DatabaseName = '%1'\n    TableName = 'meter'\n"
                        "    Active = True\n  end\nend\n"),
         2, 3, QStringLiteral("Table1: TTable")},
        {QStringLiteral("object Form1: TForm\n  object Group1: TGroupBox\n  end\n  object TTable\n    DatabaseName = '%1'\n"
                        "    TableName = 'meter'\n    Active = True\n  end\nend\n"),
         4, 3, QStringLiteral("TTable")},
    };
    for (const Case& c : cases) {
        // The path is known only at run time, so it is filled in here for %1.
        const QString text = c.text.arg(missing);
        try {
            std::unique_ptr<TComponent> form(ReadComponent(text));
            ADD_FAILURE() << "read without error: " << text.toStdString();
        } catch (const EFormError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_EQ(e.Column(), c.column) << e.what();
            EXPECT_TRUE(e.Text().startsWith(c.names)) << e.what();
            EXPECT_TRUE(e.Text().contains(QStringLiteral("missing.db"))) << "the table's own message: " << e.what();
        }
    }
}

} // namespace
} // namespace qu
