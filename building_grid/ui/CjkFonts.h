#pragma once

#include <QString>

/**
 * Makes the office's font names ("宋体", "SimSun", "黑体", "SimHei") resolve to installed CJK
 * faces, so text is drawn and measured with real Chinese glyph widths instead of a Latin
 * fallback. Safe to call more than once; needs a QGuiApplication.
 */
void registerCjkFontSubstitutions();

/// The installed CJK family the control's default font uses; empty when none is installed.
QString cjkSerifFamily();
