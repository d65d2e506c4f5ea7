/*
 * Collects series, marks and labels, then draws them in one pass as SVG text. The Add calls only
 * store data; Render asks DataBounds for the range of the series and marks, widens y to whole
 * ticks and maps data units to pixels with two small functions. What is written later covers what
 * came before, so the grid lies beneath the series, and the marks, labels and legend lie above
 * them.
 */
#include "app/autoplay/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace ember::autoplay {
namespace {

// The margins leave a plot area of 480 by 218 px. The title sits in the top margin; the tick
// texts, the x label and the legend share the bottom one.
constexpr double kWidth = 560, kHeight = 300;                    // px of the whole chart
constexpr double kLeft = 64, kRight = 16, kTop = 34, kBottom = 48;  // px of margin round the plot area
constexpr int kWantedTicks = 6;

// A step of 1, 2 or 5 times a power of ten that cuts the span into about `wanted` parts.
double TickStep(double span, int wanted) {
    // Keeps zero and negative spans away from the logarithm.
    if (span <= 0.0) return 1.0;
    const double raw = span / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // The step is rounded up, so the span holds no more than `wanted` steps. A span of 23 in 6
    // parts gives raw 3.83 and power 1, hence a step of 5; a span of 50 gives 8.33, which is above
    // 5 and falls through to 10.
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (raw <= factor * power) return factor * power;
    }
    return 10.0 * power;
}

std::string Number(double value) {
    // Ticks are reached by repeated addition, so the one at zero can come out as a tiny remainder,
    // which would otherwise print with an exponent.
    if (std::abs(value) < 1e-9) return "0";
    if (std::abs(value) >= 1000.0 || value == std::round(value)) return fmt::format("{:.0f}", value);
    return fmt::format("{:.2g}", value);
}

}  // namespace

// Works in a single pass, so the ampersand of an entity just written is not escaped again: a<b
// becomes a&lt;b. Double quotes are replaced too, so the result also fits inside a double-quoted
// attribute.
std::string EscapeXml(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

SvgPlot::SvgPlot(std::string title, std::string xLabel, std::string yLabel)
    : title_(std::move(title)), xLabel_(std::move(xLabel)), yLabel_(std::move(yLabel)) {}

void SvgPlot::AddLine(std::vector<PlotPoint> points, std::string colour, std::string label) {
    series_.push_back({Series::Kind::Line, std::move(points), {}, 0.0, std::move(colour), std::move(label)});
}

// The low line is kept in `points` and the high one in `high`; Render relies on this when it
// traces the outline.
void SvgPlot::AddBand(std::vector<PlotPoint> low, std::vector<PlotPoint> high, std::string colour, std::string label) {
    series_.push_back({Series::Kind::Band, std::move(low), std::move(high), 0.0, std::move(colour), std::move(label)});
}

void SvgPlot::AddBars(std::vector<PlotPoint> bars, double width, std::string colour, std::string label) {
    series_.push_back({Series::Kind::Bars, std::move(bars), {}, width, std::move(colour), std::move(label)});
}

void SvgPlot::AddLevelMark(double y, std::string label) { marks_.push_back({y, std::move(label)}); }

void SvgPlot::AddLabels(std::vector<PlotPoint> at, std::vector<std::string> texts) {
    labels_.push_back({std::move(at), std::move(texts)});
}

// A second call replaces the earlier bounds instead of widening them.
void SvgPlot::IncludeY(double low, double high) {
    hasInclude_ = true;
    includeLow_ = low;
    includeHigh_ = high;
}

SvgPlot::Bounds SvgPlot::DataBounds() const {
    // The bounds start inverted, so the first point sets both ends, and xLow still above xHigh
    // afterwards means that no series had a point.
    Bounds b{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(),
             std::numeric_limits<double>::lowest()};
    const auto take = [&b](const PlotPoint& p, double halfWidth) {
        b.xLow = std::min(b.xLow, p.x - halfWidth);
        b.xHigh = std::max(b.xHigh, p.x + halfWidth);
        b.yLow = std::min(b.yLow, p.y);
        b.yHigh = std::max(b.yHigh, p.y);
    };
    for (const Series& s : series_) {
        // Half the width on either side makes room for the outermost bars; for lines and bands the
        // width is 0.
        for (const PlotPoint& p : s.points) take(p, s.width / 2.0);
        for (const PlotPoint& p : s.high) take(p, 0.0);
        // Bars stand on y = 0, so zero must be in range even when every bar ends well above it.
        if (s.kind == Series::Kind::Bars) b.yLow = std::min(b.yLow, 0.0);
    }
    for (const Mark& m : marks_) b.yLow = std::min(b.yLow, m.y), b.yHigh = std::max(b.yHigh, m.y);
    if (hasInclude_) b.yLow = std::min(b.yLow, includeLow_), b.yHigh = std::max(b.yHigh, includeHigh_);
    if (b.xLow > b.xHigh) b = {0.0, 1.0, 0.0, 1.0};  // nothing to draw
    // Render divides by both spans, so neither may stay zero. A single point at x = 3, y = 4 gets
    // 2.5 to 3.5 across and 4 to 5 upwards.
    if (b.xHigh - b.xLow <= 0.0) b.xLow -= 0.5, b.xHigh += 0.5;
    if (b.yHigh - b.yLow <= 0.0) b.yHigh += 1.0;
    // Data from 20 to 100 starts at zero, because 20 is less than half of 100; data from 80 to 100
    // keeps its own low end.
    if (b.yLow > 0.0 && b.yLow < 0.5 * b.yHigh) b.yLow = 0.0;  // counts and money read best from zero
    return b;
}

std::string SvgPlot::Render() const {
    const Bounds b = DataBounds();
    const double yStep = TickStep(b.yHigh - b.yLow, kWantedTicks);
    // Both ends move outwards to a multiple of the step, so the top and bottom edges carry a tick:
    // 0 to 47 has a step of 10 and is drawn as 0 to 50.
    const double yLow = std::floor(b.yLow / yStep) * yStep, yHigh = std::ceil(b.yHigh / yStep) * yStep;
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    const auto sx = [&](double x) { return kLeft + (x - b.xLow) / (b.xHigh - b.xLow) * plotW; };
    // Pixel y grows downwards in SVG, so the value is subtracted: yLow lands at 252 and yHigh at
    // 34.
    const auto sy = [&](double y) { return kTop + plotH - (y - yLow) / (yHigh - yLow) * plotH; };

    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0:.0f}\" height=\"{1:.0f}\" viewBox=\"0 0 {0:.0f} {1:.0f}\" "
        "font-family=\"DejaVu Sans, sans-serif\" font-size=\"11\">\n"
        "<rect width=\"{0:.0f}\" height=\"{1:.0f}\" fill=\"#ffffff\"/>\n"
        "<text x=\"{2:.1f}\" y=\"20\" font-size=\"14\" font-weight=\"bold\" text-anchor=\"middle\">{3}</text>\n",
        kWidth, kHeight, kWidth / 2.0, EscapeXml(title_));
    // Adding the step over and over gathers rounding error. The small tolerance keeps the top tick
    // from being lost and is far too small to let another one in.
    for (double y = yLow; y <= yHigh + yStep * 1e-6; y += yStep) {
        svg += fmt::format("<line x1=\"{0:.1f}\" x2=\"{1:.1f}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"#e3e3e3\"/>"
                           "<text x=\"{3:.1f}\" y=\"{4:.1f}\" text-anchor=\"end\">{5}</text>\n",
                           kLeft, kLeft + plotW, sy(y), kLeft - 6, sy(y) + 4, Number(y));
    }
    const double xStep = TickStep(b.xHigh - b.xLow, kWantedTicks + 2);
    // The x range is not widened, so the ticks start at the first multiple inside it: 0.5 to 30.5
    // has a step of 5 and is marked from 5 to 30.
    for (double x = std::ceil(b.xLow / xStep) * xStep; x <= b.xHigh + xStep * 1e-6; x += xStep) {
        svg += fmt::format("<text x=\"{0:.1f}\" y=\"{1:.1f}\" text-anchor=\"middle\">{2}</text>\n", sx(x), kTop + plotH + 16, Number(x));
    }
    for (const Series& s : series_) {
        if (s.kind == Series::Kind::Band && !s.points.empty()) {
            std::string path;
            for (const PlotPoint& p : s.high) path += fmt::format("{}{:.1f},{:.1f}", path.empty() ? "M" : " L", sx(p.x), sy(p.y));
            // The low line is walked backwards from its right end, so the closed path runs round
            // the area; walked forwards, its two sides would cross.
            for (auto p = s.points.rbegin(); p != s.points.rend(); ++p) path += fmt::format(" L{:.1f},{:.1f}", sx(p->x), sy(p->y));
            svg += fmt::format("<path d=\"{} Z\" fill=\"{}\" fill-opacity=\"0.3\" stroke=\"none\"/>\n", path, s.colour);
        } else if (s.kind == Series::Kind::Bars) {
            for (const PlotPoint& p : s.points) {
                const double left = sx(p.x - s.width / 2.0), right = sx(p.x + s.width / 2.0);
                // A higher value has a smaller pixel y, and a negative bar hangs down from the
                // zero line. Taking min and max gives the right edges either way and keeps the
                // height from going negative.
                const double top = std::min(sy(p.y), sy(0.0)), bottom = std::max(sy(p.y), sy(0.0));
                svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\"/>\n", left + 1, top,
                                   std::max(right - left - 2, 1.0), bottom - top, s.colour);
            }
        } else if (s.kind == Series::Kind::Line && !s.points.empty()) {
            std::string points;
            for (const PlotPoint& p : s.points) points += fmt::format("{}{:.1f},{:.1f}", points.empty() ? "" : " ", sx(p.x), sy(p.y));
            svg += fmt::format("<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"2\"/>\n", points, s.colour);
        }
    }
    for (const Mark& m : marks_) {
        svg += fmt::format("<line x1=\"{0:.1f}\" x2=\"{1:.1f}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"#c0392b\" stroke-dasharray=\"5 4\"/>"
                           "<text x=\"{1:.1f}\" y=\"{3:.1f}\" text-anchor=\"end\" fill=\"#c0392b\">{4}</text>\n",
                           kLeft, kLeft + plotW, sy(m.y), sy(m.y) - 4, EscapeXml(m.label));
    }
    for (const Labels& l : labels_) {
        // Stops at the end of the shorter list, so a point without a text, or a text without a
        // point, is left out.
        for (std::size_t i = 0; i < l.at.size() && i < l.texts.size(); ++i) {
            svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\" font-size=\"9\">{}</text>\n", sx(l.at[i].x),
                               sy(l.at[i].y) - 3, EscapeXml(l.texts[i]));
        }
    }
    double legendX = kLeft + 4;
    for (const Series& s : series_) {
        if (s.label.empty()) continue;
        svg += fmt::format("<rect x=\"{0:.1f}\" y=\"{1:.1f}\" width=\"10\" height=\"10\" fill=\"{2}\"/>"
                           "<text x=\"{3:.1f}\" y=\"{4:.1f}\">{5}</text>\n",
                           legendX, kHeight - 14, s.colour, legendX + 14, kHeight - 5, EscapeXml(s.label));
        // The text is not measured; 6.5 px are allowed for each byte of the label, plus 24 for the
        // swatch and the gaps. A label of 10 bytes moves the next entry 89 px to the right.
        legendX += 24 + 6.5 * static_cast<double>(s.label.size());
    }
    // The frame is drawn after the series, so bars and bands that reach the edge do not hide it.
    svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"none\" stroke=\"#888888\"/>\n", kLeft, kTop,
                       plotW, plotH);
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"end\">{}</text>\n", kLeft + plotW, kTop + plotH + 30, EscapeXml(xLabel_));
    svg += fmt::format("<text x=\"14\" y=\"{0:.1f}\" transform=\"rotate(-90 14 {0:.1f})\" text-anchor=\"middle\">{1}</text>\n",
                       kTop + plotH / 2.0, EscapeXml(yLabel_));
    return svg + "</svg>\n";
}

}  // namespace ember::autoplay
