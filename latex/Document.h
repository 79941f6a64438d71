#pragma once

#include <string>

#include "core/TextFile.h"

namespace kumoza {

// The four LaTeX documents the program writes.
enum class DocumentKind { LotterySlips, SeatNumberSheet, SeatingChart, SeatingChartRuby };

// Writes the preamble shared by every document, from the first comment line
// through "\begin{document}" and "\large", with the values of `kind`.
void WritePreamble(LineWriter& out, DocumentKind kind);

// The head of a desk table: "\begin{tabular}{|c|c|…|}\hline" with one "c|" per column.
std::string TableHead(int columns);

}  // namespace kumoza
