// Feeds arbitrary bytes to the form reader with every library control registered. A form that
// cannot be read must end in the platform's exception, never in a crash, a hang or a leak.
//
// Built with clang and QU_FUZZ=ON this is a libFuzzer target. Otherwise it has a main of its
// own: it reads the corpus, then runs a seeded mutation loop over it
// (fuzz_form_reader [corpus-dir] [iterations] [seed]).
#include "platform/components/Classes.h"
#include "platform/forms/FormReader.h"
#include "platform/rtl/Exceptions.h"
#include <QApplication>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

QApplication* App()
{
    static int argc = 1;
    static char name[] = "fuzz_form_reader";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv); // lives for the whole run: the library starts with it
    }();
    return app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    App();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        std::unique_ptr<qu::TComponent> root(qu::ReadComponent(text));
    } catch (const qu::Exception& e) {
        // a refused form: the expected outcome for almost every input
        if (qEnvironmentVariableIsSet("QU_FUZZ_VERBOSE"))
            std::fprintf(stderr, "%s\n", e.what());
    }
    return 0;
}

#ifndef QU_LIBFUZZER
#include <QDir>
#include <QFile>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

const char* const Tokens[] = {"object ", "end\n", " = ", ": ", "[", "]", "(", ")", "<", ">", "item ", "{", "}", "'",
                              "''", "#", "#13", "$", "-", ".", "e+", "True", "False", "clLime", "TQuVMeter",
                              "TQuLED", "ScaleSettings.", "Font.", "Width", "Value", "9999999999", "0.5", "1e38"};

std::string Mutate(std::string s, const std::vector<std::string>& corpus, std::mt19937& rng)
{
    auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
    const int steps = 1 + int(rng() % 4);
    for (int i = 0; i < steps; ++i) {
        switch (rng() % 6) {
        case 0: // flip a byte
            if (!s.empty())
                s[pick(s.size())] = char(rng());
            break;
        case 1: // insert a token
            s.insert(pick(s.size() + 1), Tokens[pick(std::size(Tokens))]);
            break;
        case 2: { // delete a span
            if (s.empty())
                break;
            const size_t at = pick(s.size());
            s.erase(at, 1 + pick(std::min<size_t>(32, s.size() - at)));
            break;
        }
        case 3: { // duplicate a span
            if (s.empty() || s.size() > 100000)
                break;
            const size_t at = pick(s.size());
            s.insert(pick(s.size() + 1), s.substr(at, 1 + pick(64)));
            break;
        }
        case 4: { // splice another input
            const std::string& other = corpus[pick(corpus.size())];
            if (!other.empty())
                s = s.substr(0, pick(s.size() + 1)) + other.substr(pick(other.size()));
            break;
        }
        default: // change a digit
            for (size_t k = 0, at = pick(s.size() + 1); k < s.size(); ++k) {
                char& c = s[(at + k) % s.size()];
                if (c >= '0' && c <= '9') {
                    c = char('0' + rng() % 10);
                    break;
                }
            }
            break;
        }
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    App();
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QU_FUZZ_CORPUS);
    const long long iterations = argc > 2 ? std::stoll(argv[2]) : 100000;
    const unsigned seed = argc > 3 ? unsigned(std::stoul(argv[3])) : 1u;

    std::vector<std::string> corpus;
    for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            corpus.push_back(file.readAll().toStdString());
    }
    if (corpus.empty()) {
        std::fprintf(stderr, "no corpus in %s\n", qPrintable(dir));
        return 2;
    }
    for (const std::string& input : corpus)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());

    std::mt19937 rng(seed);
    for (long long i = 0; i < iterations; ++i) {
        const std::string input = Mutate(corpus[rng() % corpus.size()], corpus, rng);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        if ((i + 1) % 100000 == 0)
            std::fprintf(stderr, "%lld inputs\n", i + 1);
    }
    std::fprintf(stderr, "done: %zu corpus files, %lld mutated inputs, seed %u\n", corpus.size(), iterations, seed);
    return 0;
}
#endif
