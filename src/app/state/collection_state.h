#pragma once
// The scenario runner's view of the collection and the card popup.
#include <nlohmann/json.hpp>

namespace ember::app {

/// Adds `collection` (the new-card markers `knob` on the collection button, `dragonsKnob` and
/// `monstersKnob` on the tabs, and `tab`, the tab the collection shows: `dragons` or `monsters`)
/// and `cardInfo` (whether the popup is `visible`, the unit `name` it shows, its `button` text,
/// whether the `newCardTitle` and the `particle` show, the `damage` and `health` labels, and
/// whether the `flyCard` is in flight).
void DescribeCollection(nlohmann::json& state);

}  // namespace ember::app
