#pragma once
// Library services: start-up and shut-down, scale-label and text helpers, numeric primitives.
// Sections are owned by topic; sources are split by topic (_QuProc*.cpp).
#include "platform/graphics/Types.h"
#include <QString>

namespace qu {

class TCanvas;

// --- Numeric primitives (Log10, Power, RoundToDecade) ----------------------------------------

// Decimal logarithm, ln X / ln 10 in extended precision. X <= 0 raises the platform's
// floating-point error (EZeroDivide for 0, EInvalidOp for a negative X or NaN).
long double Log10(long double X);
// Base raised to Exponent, exp(Exponent * ln Base). Base must be positive (errors as Log10);
// a result beyond extended precision raises EOverflow.
long double Power(long double Base, long double Exponent);
// The power of ten nearest to X on a logarithmic axis (the switch point between two decades is
// their geometric middle); X not greater than 0 counts as 1. Exponent receives the power.
double RoundToDecade(int& Exponent, double X);

// --- Library start-up ------------------------------------------------------------------------

// Start-up and shut-down hang on the application object: start-up runs in its constructor and
// shut-down in its destructor, so a program gets them without a call. Start-up records the
// directories, creates the flash list and the shared library-info object, starts the 50 ms timer
// that drives FlashTimerTick and installs the hand cursor as screen cursor 5. Repeated start-ups
// only count until as many shut-downs have run.
void QuLibraryStartup();
void QuLibraryShutdown();
int QuLibraryStartCount();
bool QuLibraryTimerActive();

// The program's directory with a trailing separator; the installation directory read from the
// system-wide setting "RootDir" of "Quendal VCL" (empty when absent); RootDir followed by the
// separator and "D5". The library itself reads none of them.
const QString& ExeDir();
const QString& RootDir();
const QString& LibDir();
// Reads the setting without creating it.
QString ReadRootDirSetting();
QString LibDirOf(const QString& RootDir);

// --- Scale-label and text helpers ------------------------------------------------------------

// A label list holds the labels in drawing order, each followed by ";" (the last one too).

// The labels of the powers of ten from one end exponent to the other, Steps intervals apart
// (the increment is at least one decade), each formatted with the number picture Format.
void LogScaleLabels(int MinExp, int MaxExp, int Steps, const QString& Format, bool Descending, QString& Result);
// Steps + 1 labels from B to A, formatted with Format. Steps 0 raises EZeroDivide (EInvalidOp
// when A = B).
void LinScaleLabels(int Steps, const QString& Format, QString& Result, float A, float B);
// The widest label of List and the text height, in the canvas font.
void LabelListSize(TCanvas* Canvas, int& MaxWidth, int& Height, const QString& List);
// Width and height of Text in the canvas font, and half of each.
void TextSize(TCanvas* Canvas, int& Width, int& Height, TPoint& Half, const QString& Text);
// Cuts the text before the first Separator off S into Token (all of S when there is none).
void NextToken(QString& S, QChar Separator, QString& Token);

} // namespace qu
