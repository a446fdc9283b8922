#pragma once
// Library services: start-up and shut-down, scale-label and text helpers, numeric primitives.
// Sections are owned by topic; sources are split by topic (_QuProc*.cpp).

namespace qu {

// --- Numeric primitives (Log10, Power, RoundToDecade) ----------------------------------------

// --- Library start-up ------------------------------------------------------------------------

// --- Scale-label and text helpers ------------------------------------------------------------

} // namespace qu
