#pragma once
// Drawing kit procedures: geometry, gradient fills, bevels and 3D text.
// Sections are owned by topic; sources are split by topic (_QuProcDrawing*.cpp).

namespace qu {

// --- Geometry --------------------------------------------------------------------------------

// --- Gradient fills --------------------------------------------------------------------------

// --- Bevels and 3D text ----------------------------------------------------------------------

} // namespace qu
