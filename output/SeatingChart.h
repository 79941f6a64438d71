#pragma once

#include <optional>
#include <string>

#include "core/state/AppState.h"
#include "output/Document.h"

namespace kumoza {

class Platform;

// The seating chart: page 1 the desks with the teacher's desk below them,
// page 2 the same classroom turned through 180°. Without ruby every desk shows
// the student's full name in bold; with ruby the surname and the given name,
// each under its reading. Printed from SeatOccupant, never from the desk texts.
std::string SeatingChartText(const AppState& state, RubyMode ruby);
// What the chart shows: the title and every page's desks as printed.
DocumentContent SeatingChartContent(const AppState& state, RubyMode ruby);
std::string SeatingChartText(const DocumentContent& content, RubyMode ruby);

// "座席表出力": asks first when no desk holds a student or names wait in the
// move queue; then the save dialog, then the chart, with readings only when
// they are known and chosen (AppState::ChartRubyMode). Returns the chart when
// it was written, for typesetting.
std::optional<WrittenDocument> OutputSeatingChart(AppState& state, Platform& platform);

}  // namespace kumoza
