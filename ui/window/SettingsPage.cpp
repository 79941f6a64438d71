/*
 * Builds the settings controls at fixed positions and keeps them and AppState in step. Input goes
 * into the state at once through TakeTitle, SetColumns, SetRows and TakeChoices; ShowState carries
 * the state back into the controls, and ShowFlags opens or closes the ruby choice. A size change
 * ends in ShowState, because the boxes and the preview have to follow it. CommandRunner records
 * the title and size changes and tells the teacher when a typed title is refused.
 */
#include "ui/window/SettingsPage.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <algorithm>

#include "core/commands/GridEditing.h"
#include "core/state/AppState.h"
#include "core/text/Sjis.h"
#include "ui/Messages.h"
#include "ui/Text.h"
#include "ui/controls/UpDown.h"
#include "ui/grids/LayoutPreview.h"
#include "ui/looks/Banner.h"
#include "ui/looks/Looks.h"
#include "ui/window/CommandRunner.h"
#include "ui/window/PageControls.h"

namespace kumoza {

// Leaves the controls without the state's values; ShowState and ShowFlags fill them in.
// BuildBanner has to come after BuildDeskLayout and BuildChoices, because it installs the event
// filter on deskLayoutPanel and rubyGroup, which are null until then.
SettingsPage::SettingsPage(AppState& state, CommandRunner& runner, QWidget* parent)
    : QWidget(parent), state(state), runner(runner) {
  setObjectName(QStringLiteral("settingsPage"));
  setFont(Gothic(12));
  BuildTitle();
  BuildDeskLayout();
  BuildChoices();
  BuildBanner();
}

void SettingsPage::BuildTitle() {
  MakeCaption(this, {6, 6, 65, 31}, Text(u8"表　題"), Gothic(19, true), colour::Blue);
  QFrame* titlePanel = MakePanel(this, {78, 6, 511, 32}, Bevel::Lowered);
  titleEdit = new QLineEdit(titlePanel);
  titleEdit->setObjectName(QStringLiteral("titleEdit"));
  titleEdit->setGeometry(2, 2, 507, 29);
  titleEdit->setFont(Gothic(21, true));
  titleEdit->setCursor(Qt::PointingHandCursor);
  SetColour(titleEdit, QPalette::Base, colour::Yellow);
  SetHint(titleEdit, Text(u8"表題をここに書くように。"));
  SetAccessibleName(titleEdit, Text(u8"表　題"));
  // textEdited comes from the user's typing but not from setText, so ShowState and the restoring
  // in TakeTitle do not call TakeTitle again.
  connect(titleEdit, &QLineEdit::textEdited, this, &SettingsPage::TakeTitle);
  // Comes on Return or when the box loses the focus. TakeTitle has put each accepted edit into the
  // state by then, so the title is recorded as a whole and not letter by letter.
  connect(titleEdit, &QLineEdit::editingFinished, this, [this] { runner.Record(Text(u8"表題の変更")); });
}

void SettingsPage::BuildDeskLayout() {
  const QString layoutHint = Text(u8"教室内の机の数を縦(列数)と横(行数)で指定する。");
  deskLayoutPanel = MakePanel(this, {5, 46, 275, 245}, Bevel::Lowered);
  deskLayoutPanel->setObjectName(QStringLiteral("deskLayoutPanel"));
  QLabel* caption = MakeCaption(deskLayoutPanel, {8, 12, 170, 27}, Text(u8"教室内机配置状況"), Gothic(16, true), colour::Green);
  SetHint(caption, layoutHint);
  totalDesksEdit = MakeNumberBox(deskLayoutPanel, {183, 12, 44, 27}, Gothic(19, true), colour::Yellow, Text(u8"机の総数"));
  totalDesksEdit->setObjectName(QStringLiteral("totalDesksEdit"));
  SetHint(totalDesksEdit, Text(u8"教室内の机の総数"));
  MakeLabel(deskLayoutPanel, {230, 12}, Text(u8"個"), Gothic(21, true), colour::Black);

  const QString columns = Text(u8"列　数"), rows = Text(u8"行　数");
  MakeCaption(deskLayoutPanel, {8, 62, 65, 27}, columns, Gothic(19, true), colour::Blue);
  columnsEdit = MakeNumberBox(deskLayoutPanel, {77, 62, 32, 27}, Gothic(19, true), colour::Yellow, columns);
  columnsEdit->setObjectName(QStringLiteral("columnsEdit"));
  SetHint(columnsEdit, Text(u8"机の列数が入る"));
  // Positions are relative to the panel, and the arrows touch their box: 77 + 32 = 109 is their
  // left edge. Widening the box means moving them too; the rows below do the same with 8 + 35 =
  // 43.
  columnsUpDown = MakeUpDown(deskLayoutPanel, Qt::Horizontal, {109, 62, 48, 27}, MinGridSize, MaxGridSize, +1,
                             columnsEdit, columns);
  columnsUpDown->setObjectName(QStringLiteral("columnsUpDown"));
  connect(columnsUpDown, &UpDown::Changed, this, &SettingsPage::SetColumns);

  rowsEdit = MakeNumberBox(deskLayoutPanel, {8, 96, 35, 27}, Gothic(19, true), colour::Yellow, rows);
  rowsEdit->setObjectName(QStringLiteral("rowsEdit"));
  SetHint(rowsEdit, Text(u8"机の行数が入る"));
  rowsUpDown = MakeUpDown(deskLayoutPanel, Qt::Vertical, {43, 96, 27, 27}, MinGridSize, MaxGridSize, -1, rowsEdit, rows);
  rowsUpDown->setObjectName(QStringLiteral("rowsUpDown"));
  connect(rowsUpDown, &UpDown::Changed, this, &SettingsPage::SetRows);
  MakeCaption(deskLayoutPanel, {5, 128, 65, 27}, rows, Gothic(19, true), colour::Blue);

  // A small picture of the desks in their columns and rows, the teacher's desk below.
  QFrame* previewPanel = MakePanel(deskLayoutPanel, {76, 94, 152, 146}, Bevel::Lowered);
  FillBackground(previewPanel, colour::Lime);
  SetHint(previewPanel, layoutHint);
  layoutPreview = new LayoutPreview(previewPanel);
  layoutPreview->setObjectName(QStringLiteral("layoutPreview"));
  layoutPreview->setGeometry(1, 2, 150, 110);
  SetAccessibleName(layoutPreview, Text(u8"机の配置"));
  QLabel* desk = MakeCaption(previewPanel, {48, 116, 55, 27}, Text(u8"教　卓"), Gothic(15, true), colour::Yellow, Bevel::Raised);
  FillBackground(desk, colour::Blue);
  SetHint(desk, Text(u8"席の列数＆行数？"));
}

void SettingsPage::BuildChoices() {
  QFrame* namingModePanel = MakePanel(this, {289, 46, 301, 118}, Bevel::Lowered);
  namingModePanel->setObjectName(QStringLiteral("namingModePanel"));
  QLabel* namingCaption = MakeCaption(namingModePanel, {8, 8, 285, 27}, Text(u8"配置作業時に何使う？"), Gothic(16, true),
                                      colour::Green);
  SetHint(namingCaption, Text(u8"配置作業時では、姓のみでも行える。印字は、姓名ともに記述される。"));
  // Radio buttons with the same parent exclude each other, so each pair needs a group box of its
  // own; in one common parent, choosing a name form would clear the ruby choice.
  auto* namingModeGroup = new QGroupBox(namingModePanel);
  namingModeGroup->setGeometry(8, 40, 285, 70);
  SetAccessibleName(namingModeGroup, namingCaption->text());
  fullNameRadio = MakeRadio(namingModeGroup, {24, 10}, Text(u8"姓　名"));
  fullNameRadio->setObjectName(QStringLiteral("fullNameRadio"));
  surnameOnlyRadio = MakeRadio(namingModeGroup, {24, 38}, Text(u8"姓のみ"));
  surnameOnlyRadio->setObjectName(QStringLiteral("surnameOnlyRadio"));

  // Ends level with the desk layout on the left: 173 + 118 and 46 + 245 are both 291.
  QFrame* rubyPanel = MakePanel(this, {289, 173, 301, 118}, Bevel::Lowered);
  QLabel* rubyCaption = MakeCaption(rubyPanel, {8, 8, 285, 27}, Text(u8"氏名にルビ付ける？／付けない？"), Gothic(16, true),
                                    colour::Green);
  SetHint(rubyCaption, Text(u8"氏名にルビを付けない／付けるを指定する。"));
  rubyGroup = new QGroupBox(rubyPanel);
  rubyGroup->setObjectName(QStringLiteral("rubyGroup"));
  rubyGroup->setGeometry(8, 40, 285, 70);
  SetAccessibleName(rubyGroup, rubyCaption->text());
  withRubyRadio = MakeRadio(rubyGroup, {24, 10}, Text(u8"ルビ付き"));
  withRubyRadio->setObjectName(QStringLiteral("withRubyRadio"));
  withoutRubyRadio = MakeRadio(rubyGroup, {24, 38}, Text(u8"ルビなし"));
  withoutRubyRadio->setObjectName(QStringLiteral("withoutRubyRadio"));
  // Connected once all four buttons exist, because TakeChoices reads buttons of both pairs
  // whichever one was toggled.
  for (QRadioButton* radio : {withoutRubyRadio, withRubyRadio, fullNameRadio, surnameOnlyRadio}) {
    connect(radio, &QRadioButton::toggled, this, [this] { TakeChoices(); });
  }
}

void SettingsPage::BuildBanner() {
  bannerPanel = MakeBannerPanel(this);
  for (BannerLine line : BannerLines) MakeBannerLine(bannerPanel, line);
  // Made after the banner's lines, since Qt stacks later children above earlier ones.
  bannerReadingLabel = MakeLabelSizedWhenShown(bannerPanel, {425, 10}, Text(u8"くもざ"), Mincho(15, false, true), colour::Black);
  bannerReadingLabel->setObjectName(QStringLiteral("bannerReadingLabel"));
  // Hidden explicitly; otherwise it would appear together with the page.
  bannerReadingLabel->setVisible(false);

  // The reading comes out over the banner and goes again over the desk
  // layout or the ruby choice (over their own surfaces, not their controls).
  for (QWidget* surface : {static_cast<QWidget*>(bannerPanel), static_cast<QWidget*>(deskLayoutPanel),
                           static_cast<QWidget*>(rubyGroup)}) {
    // Without tracking, Qt sends mouse moves only while a button is held down.
    surface->setMouseTracking(true);
    surface->installEventFilter(this);
  }
}

QList<QWidget*> SettingsPage::ReadingOrder() const {
  return {titleEdit, columnsUpDown, rowsUpDown, fullNameRadio, surnameOnlyRadio, withRubyRadio, withoutRubyRadio};
}

// Switches the banner's reading by the surface under the mouse. Events are only watched here: the
// base class returns false, so the surface still gets them.
bool SettingsPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    auto* surface = qobject_cast<QWidget*>(watched);
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    // A move that a child ignores is passed on to its parent and arrives here too. childAt() finds
    // that child, and the reading then stays as it is, shown or hidden.
    if (surface && surface->childAt(at) == nullptr) bannerReadingLabel->setVisible(watched == bannerPanel);
  }
  return QWidget::eventFilter(watched, event);
}

void SettingsPage::ShowState() {
  const QString title = FromSjis(state.title);
  // setText would put the cursor at the end and drop the box's own undo history, so an unchanged
  // title is left alone.
  if (titleEdit->text() != title) titleEdit->setText(title);
  // The boxes show the settings as they are, also a value that came from a
  // file outside the range of the arrows.
  columnsUpDown->SetPosition(state.columns);
  columnsEdit->setText(QString::number(state.columns));
  rowsUpDown->SetPosition(state.rows);
  rowsEdit->setText(QString::number(state.rows));
  // Taken from the state and not multiplied from columns and rows here.
  totalDesksEdit->setText(QString::number(state.totalDesks));
  layoutPreview->SetSize(state.columns, state.rows);

  (state.namingMode == NamingMode::FullName ? fullNameRadio : surnameOnlyRadio)->setChecked(true);
  // The chart as it would be written: without readings while none are known.
  (state.ChartRubyMode() == RubyMode::WithRuby ? withRubyRadio : withoutRubyRadio)->setChecked(true);
}

void SettingsPage::ShowFlags() {
  withoutRubyRadio->setEnabled(state.canChooseRuby);
  withRubyRadio->setEnabled(state.canChooseRuby);
  SetHint(rubyGroup, state.canChooseRuby ? QString() : messages::RubyChoiceClosed());
}

// Runs at each edit. The state holds the title as code page 932 bytes, so the text must pass that
// encoding before it is stored.
void SettingsPage::TakeTitle(const QString& text) {
  if (auto bytes = EncodeCp932(text.toStdString())) {
    state.title = *bytes;
    return;
  }
  // A character the chart cannot print: the title stays as it was.
  const QString old = FromSjis(state.title);
  // Moves the cursor back by as much as the text grew: with 5 characters before, 6 now and the
  // cursor at 3, it returns to 3 - (6 - 5) = 2. The clamp below keeps it within the old title.
  const int cursor = titleEdit->cursorPosition() - static_cast<int>(text.size() - old.size());
  titleEdit->setText(old);
  titleEdit->setCursorPosition(std::clamp(cursor, 0, static_cast<int>(old.size())));
  runner.TellRefusal(messages::TypedCharacterNotInShiftJis(text));
}

void SettingsPage::SetColumns(int columns) {
  runner.Record(Text(u8"表題の変更"));  // a title typed just before is a step of its own
  ChangeColumns(state, columns);
  // UndoHistory joins size changes that follow each other, so 6 to 7 to 8 columns goes back to 6
  // in one step. The title recorded first breaks that run only if something had really changed.
  runner.RecordGridSize();
  // Comes last, so that the controls show what ChangeColumns left in the state.
  ShowState();
}

// Keeps the same order as SetColumns: pending title, change, size step, display.
void SettingsPage::SetRows(int rows) {
  runner.Record(Text(u8"表題の変更"));
  ChangeRows(state, rows);
  runner.RecordGridSize();
  ShowState();
}

// Switching a pair toggles both its buttons, so this runs twice. It reads the buttons and not the
// signal's value, and Qt has already set the new one when the old one reports.
void SettingsPage::TakeChoices() {
  state.namingMode = surnameOnlyRadio->isChecked() ? NamingMode::SurnameOnly : NamingMode::FullName;
  // While the choice is closed the buttons only show the chart's kind; the
  // teacher's choice stays for when readings are known again.
  if (state.canChooseRuby) {
    state.rubyMode = withoutRubyRadio->isChecked() ? RubyMode::WithoutRuby : RubyMode::WithRuby;
  }
}

}  // namespace kumoza
