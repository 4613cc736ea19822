// The toolbar's 32x32 images, drawn in code: one per button, in three
// states (normal, disabled, hot), like the three image lists of the toolbar.
#pragma once

#include <QPixmap>

enum EToolImageState
{
    TOOL_IMAGE_NORMAL,
    TOOL_IMAGE_DISABLED,
    TOOL_IMAGE_HOT,
};

constexpr int TOOL_IMAGE_SIZE = 32;
constexpr int TOOL_IMAGE_COUNT = 19;

// Image k of the toolbar: 0 to 14 the buttons of the first toolbar in their
// order, 15 undo, 16 redo, 17 zoom in and 18 zoom out.
QPixmap ToolImage(int nImage, EToolImageState state);
