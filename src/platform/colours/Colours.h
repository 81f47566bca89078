#pragma once

#include <QColor>

// Colours measured as the eye reads them, so that text and outlines stay readable on any ground.
namespace vm::inline colours {

/// Black or white, whichever reads better on `background`.
QColor TextColourOn(const QColor& background);
/// The contrast of two colours as the accessibility guidelines measure it, from 1 (the same) to 21 (black on white).
double Contrast(const QColor& one, const QColor& other);
/// A colour between two others, `share` of the way from the first to the second.
QColor Between(const QColor& from, const QColor& to, double share);
/// The colour itself where it reads on `ground` with at least that contrast, or else the least change of it towards
/// black or white that does. Text asks 4.5, the outline of a control 3.
QColor ReadableOn(const QColor& colour, const QColor& ground, double contrast = 4.5);

}
