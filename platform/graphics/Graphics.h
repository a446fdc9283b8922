#pragma once
// The graphics platform: colours, geometry types, fonts, pens and brushes, the canvas, bitmaps
// and regions.
#include "platform/graphics/BevelStyle.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/PenBrush.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Types.h"
