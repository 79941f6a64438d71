#pragma once

// The row of buttons above the pages that every preview window shows, the
// same wherever the pages come from (a PDF read back, or drawn again).

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

#include "ui/Text.h"

namespace kumoza {

struct PreviewButtons {
  QPushButton* previousPage;  // "前のページ"
  QLabel* pageNumber;         // "1 / 2 ページ"
  QPushButton* nextPage;      // "次のページ"
  QPushButton* fitToWindow;   // "全体を表示", checked at first
  QPushButton* actualSize;    // "100%"; with the one above, one of two checked
  QPushButton* print;         // "印刷"
  QPushButton* openInViewer;  // "PDF を開く"
  QPushButton* close;         // "閉じる"
};

// The buttons of a preview window `window`, in their row `row`.
inline PreviewButtons MakePreviewButtons(QWidget* window, QBoxLayout* row) {
  const auto button = [window](const QString& caption, const QString& hint) {
    auto* made = new QPushButton(caption, window);
    made->setAccessibleName(caption);
    made->setToolTip(hint);
    made->setAccessibleDescription(hint);
    made->setAutoDefault(false);
    return made;
  };
  PreviewButtons b;
  b.previousPage = button(Text(u8"前のページ"), Text(u8"一つ前のページを表示します。"));
  b.pageNumber = new QLabel(window);
  b.pageNumber->setAlignment(Qt::AlignCenter);
  b.pageNumber->setMinimumWidth(90);
  b.pageNumber->setAccessibleName(Text(u8"ページ番号"));
  b.nextPage = button(Text(u8"次のページ"), Text(u8"次のページを表示します。"));
  b.fitToWindow = button(Text(u8"全体を表示"), Text(u8"ページ全体がこの窓に入る大きさで表示します。"));
  b.actualSize = button(QStringLiteral("100%"), Text(u8"印刷したときと同じ大きさ（100 %）で表示します。"));
  b.print = button(Text(u8"印刷"), Text(u8"プリンターを選んで印刷します。用紙に合わせた拡大・縮小はせず、"
                                       u8"100 % の大きさで、書類の用紙サイズと向きのまま印刷します。"));
  b.openInViewer = button(Text(u8"PDF を開く"), Text(u8"この PDF を、デスクトップの PDF ビューアーで開きます。"));
  b.close = button(Text(u8"閉じる"), Text(u8"プレビューを閉じます。"));

  auto* zoom = new QButtonGroup(window);
  for (QPushButton* zoomButton : {b.fitToWindow, b.actualSize}) {
    zoomButton->setCheckable(true);
    zoom->addButton(zoomButton);
  }
  b.fitToWindow->setChecked(true);

  row->addWidget(b.previousPage);
  row->addWidget(b.pageNumber);
  row->addWidget(b.nextPage);
  row->addSpacing(12);
  row->addWidget(b.fitToWindow);
  row->addWidget(b.actualSize);
  row->addStretch(1);
  row->addWidget(b.print);
  row->addWidget(b.openInViewer);
  row->addWidget(b.close);
  return b;
}

}  // namespace kumoza
