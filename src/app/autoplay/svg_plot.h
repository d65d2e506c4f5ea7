#pragma once
// A small plotter for the balance report: one chart with axes and ticks, holding lines, shaded
// bands and bars, written as an SVG element that a page can carry inline. Numbers are written
// with a fixed precision, so the same data always gives the same bytes.
#include <string>
#include <vector>

namespace ember::autoplay {

struct PlotPoint {
    double x = 0.0;
    double y = 0.0;
};

class SvgPlot {
public:
    SvgPlot(std::string title, std::string xLabel, std::string yLabel);

    void AddLine(std::vector<PlotPoint> points, std::string colour, std::string label);
    /// A shaded area between two lines of equal x.
    void AddBand(std::vector<PlotPoint> low, std::vector<PlotPoint> high, std::string colour, std::string label);
    /// Bars centred on each x, `width` in x units.
    void AddBars(std::vector<PlotPoint> bars, double width, std::string colour, std::string label);
    /// A dashed horizontal line (a target).
    void AddLevelMark(double y, std::string label);
    /// Text written over each point (counts beside bars).
    void AddLabels(std::vector<PlotPoint> at, std::vector<std::string> texts);
    /// The y axis starts at these bounds at least (so a rate plot spans 0 … 1).
    void IncludeY(double low, double high);

    [[nodiscard]] std::string Render() const;

private:
    struct Series {
        enum class Kind { Line, Band, Bars } kind = Kind::Line;
        std::vector<PlotPoint> points;
        std::vector<PlotPoint> high;  // for a band
        double width = 0.0;           // for bars
        std::string colour;
        std::string label;
    };
    struct Mark {
        double y;
        std::string label;
    };
    struct Labels {
        std::vector<PlotPoint> at;
        std::vector<std::string> texts;
    };
    struct Bounds {
        double xLow, xHigh, yLow, yHigh;
    };
    [[nodiscard]] Bounds DataBounds() const;

    std::string title_, xLabel_, yLabel_;
    std::vector<Series> series_;
    std::vector<Mark> marks_;
    std::vector<Labels> labels_;
    double includeLow_ = 0.0, includeHigh_ = 0.0;
    bool hasInclude_ = false;
};

/// Text made safe inside SVG and HTML.
[[nodiscard]] std::string EscapeXml(const std::string& text);

}  // namespace ember::autoplay
