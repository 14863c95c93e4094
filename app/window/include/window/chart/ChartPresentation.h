#pragma once

#include <QFont>
#include <QSize>
#include <QtGlobal>

class QChart;
class QLegend;
class QScreen;
class QWidget;

// What a presentation does to a window's text and to any chart, whichever
// window shows it, and to the dialogs, menus and tooltips opened over it.

// How much larger a presentation's text is than designed in a window
// `windowHeight` pixels high: growing with the height, from
// kLeastPresentationScale (a window of the designed main window's height and
// lower) to kGreatestPresentationScale.
qreal PresentationScale(int windowHeight);
inline constexpr qreal kLeastPresentationScale = 1.3;
inline constexpr qreal kGreatestPresentationScale = 2.6;
// The window height from which the scale is kLeastPresentationScale and
// grows with it.
inline constexpr int kPresentationBaseHeight = 596;
// The scale of a window as high as the screen's available area: by how much a
// window of its own (a view, the guide) grows in a presentation.
qreal ScreenPresentationScale(const QScreen& screen);

// The scale a presentation gives the text of a top-level window and of the
// dialogs, menus and tooltips opened over it; 0 while it shows as designed.
// Each window that presents itself sets its own.
qreal PresentedScaleOf(const QWidget& window);
void SetPresentedScale(QWidget& window, qreal scale);
// From now on in the application, each dialog, menu and tooltip opened over a
// window that presents takes that window's scale: its text ScaledFont of its
// own, a dialog no larger than its screen's available area. Over a window as
// designed they keep their own look.
void PresentPopupsOverPresentedWindows();

// `designed` scaled by `scale`, in points or in pixels as it was given.
QFont ScaledFont(const QFont& designed, qreal scale);

// The chart's title, legend and axes' labels and titles in fonts `scale`
// times as large as designed and, with `lines`, each of its line series drawn
// with PresentedPen. The designed fonts and pens are kept with the chart's
// objects, and ShowChartAsDesigned gives them back; a chart presented again
// scales them from its design, never from the presented ones.
void PresentChart(QChart& chart, qreal scale, bool lines);
void ShowChartAsDesigned(QChart& chart);

// The chart's legend at its designed edge in its font as designed or
// presented, where its entries have the room, each label whole: a row under
// the chart too long for its width goes beside the chart; beside it,
// a column higher than the chart (the entries of kept runs add to the
// designed ones) takes a smaller font, down to 7.5 points (10 pixels), and
// the legend is as wide as its widest label, where Qt would cut the labels
// short to 40 % of the chart's width. A legend drawn as LegendLines gets the
// room its pieces take. Called whenever the legend's entries, its font or the
// chart's size change; PresentChart and ShowChartAsDesigned call it.
void FitLegendToChart(QChart& chart);
// The legend's font as designed or presented, before FitLegendToChart made
// it smaller for the chart's size.
QFont UnfittedLegendFont(const QLegend& legend);
// Puts the chart's legend at `edge` where it has the room, and fits it
// (FitLegendToChart). Otherwise a legend's edge is where it was first fitted.
void SetLegendEdge(QChart& chart, Qt::Alignment edge);
// The edge the legend goes to where it has the room, before FitLegendToChart
// moved it beside the chart for the chart's size.
Qt::Alignment UnfittedLegendEdge(const QLegend& legend);
// The least size of the chart in which its legend, beside the chart in its
// smallest font, shows every entry whole and takes at most 40 % of the
// chart's width.
QSize LeastChartSizeForLegend(const QChart& chart);
