#pragma once

#include "lorvane_common_export.h"

#include <QString>

namespace lorvanecommon {

/**
 * Makes the office's font names resolve to installed CJK faces, so that text is drawn and
 * measured with real Chinese glyphs instead of a Latin fallback.
 *
 * "宋体" and "SimSun" resolve to AR PL UMing CN: like SimSun it draws every Latin letter and
 * digit half an em wide, so widths measured in twips, wrapping and column ranges come out as on
 * the office's older printouts, and Qt's PDF writer keeps its text searchable. Noto CJK follows
 * as the fallback for glyphs UMing lacks. "黑体" and "SimHei" resolve to Noto Sans CJK.
 *
 * Safe to call more than once; needs a QGuiApplication.
 */
LORVANE_COMMON_INTERNAL_EXPORT void registerCjkFontSubstitutions();

/// The installed family "宋体" resolves to; empty when no CJK face is installed.
LORVANE_COMMON_INTERNAL_EXPORT QString cjkSerifFamily();

} // namespace lorvanecommon
