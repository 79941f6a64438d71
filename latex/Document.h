#pragma once

#include "core/TextFile.h"

namespace kumoza {

// The four LaTeX documents the program writes.
enum class DocumentKind { LotterySlips, SeatNumberSheet, SeatingChart, SeatingChartRuby };

// Writes the preamble shared by every document, from the first comment line
// through "\begin{document}" and "\large", with the values of `kind`.
void WritePreamble(LineWriter& out, DocumentKind kind);

}  // namespace kumoza
