/*
 * Builds the scorer's single window and switches between its pages. The constructor places the top
 * bar and each page, then FormCreate prepares the data folders and arrays, resets the form,
 * restores remembered settings, loads a rating data file, starts the timer and shows the cover.
 * ShowPage hides every page, shows one, colours its tab yellow, fixes the window size from
 * kPageSizes and centres the window on its screen. FormResize and resizeEvent keep that fixed
 * size, and resizing_ stops them from calling each other in a loop. Tab clicks run inside
 * platform::Guarded. The finish and result tabs first gather and check the race data, and show
 * PageRefusal's message instead of the page when it gives one.
 */
#include "scorer_window.h"

#include <array>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include "core/data_folders.h"
#include "core/rms_file.h"
#include "core/window_pages.h"
#include "form_building.h"
#include "qt/dialogs.h"
#include "qt/guard.h"
#include "qt/system.h"

namespace kivo {

using platform::colors::kBlue;
using platform::colors::kButtonFace;
using platform::colors::kSkyBlue;
using platform::colors::kWhite;
using platform::colors::kYellow;

namespace {

// Set as the window title again by every ResetEventForm.
constexpr char kApplicationTitle[] = "MORSUND KIVO SCORER 2017";

struct PageSize {
  int width;
  int height;
};

// The window's size for each page, before the 8 pixels that ShowPage adds.
constexpr std::array<PageSize, 6> kPageSizes = {{
    {464, 515},  // cover
    {625, 450},  // event
    {793, 600},  // race and course
    {745, 700},  // entries
    {841, 680},  // finishes
    {641, 530},  // results
}};

constexpr int kLegGridRows = 14;  // rows 1 .. 14 are kept, 1 .. 10 shown

}  // namespace

TForm1::TForm1(const QString& programFolder, QWidget* parent) : QWidget(parent) {
  InstallFontSubstitutions();
  setObjectName(QStringLiteral("Form1"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(WindowFont());
  setAutoFillBackground(true);
  platform::SetPaletteColor(this, QPalette::Window, kWhite);

  // An empty programFolder falls back to the folder of the running executable.
  Model.ProgramFolder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;

  BuildTopBar();
  BuildEventPage();
  BuildCoursePage();
  BuildEntriesPage();
  BuildFinishPage();
  BuildResultPage();
  BuildCoverPage();  // last: it lies above the top bar
  // Runs after every page is built, because the fields it watches are on the event and course
  // pages.
  KeepTypedNamesSavable();

  Memo1 = Place<QPlainTextEdit>(this, "Memo1", 0, 0, 185, 89);
  Memo1->hide();

  // FormCreate comes last because it touches widgets from several pages (Button13, UpDown2,
  // Memo13, Timer1).
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::BuildTopBar() {
  // The bar is wider than any page, and ShowPage centres it again for each page. For the event
  // page the centred left is (625 - 1150) / 2, which truncates to -262, the same as this starting
  // value.
  Panel5 = Place<ClickablePanel>(this, "Panel5", -262, 8, 1150, 113);
  Panel5->SetColor(kSkyBlue);

  Label16 = Place<QLabel>(Panel5, "Label16", 370, 10, 391, 23);
  Label16->setAlignment(Qt::AlignCenter);
  Label17 = Place<QLabel>(Panel5, "Label17", 370, 41, 391, 24);
  Label17->setAlignment(Qt::AlignCenter);

  // Each tab is 100 wide, and their lefts are 110 apart, which leaves a 10-pixel gap between tabs.
  const auto tab = [this](const char* name, const char* caption, int left) {
    auto* panel = Place<ClickablePanel>(Panel5, name, left, 73, 100, 24);
    panel->SetCaption(QString::fromUtf8(caption));
    panel->SetColor(kButtonFace);
    return panel;
  };
  Panel1 = tab("Panel1", "イベント", 278);
  Panel2 = tab("Panel2", "ﾚｰｽ・ｺｰｽ", 388);
  Panel3 = tab("Panel3", "エントリー", 498);
  Panel4 = tab("Panel4", "ﾌｨﾆｯｼｭ", 608);
  Panel6 = tab("Panel6", "結果", 718);

  Button9 = Place<QPushButton>(Panel5, "Button9", 278, 10, 90, 24);
  Button9->setText(QStringLiteral("新規"));
  Button9->setToolTip(QStringLiteral("現在表示されているデータをｸﾘｱして新規入力します"));
  Button10 = Place<QPushButton>(Panel5, "Button10", 278, 41, 90, 24);
  Button10->setText(QStringLiteral("ファイル"));
  Button10->setToolTip(QStringLiteral("保存済みのデータを読み取ります"));
  Button21 = Place<QPushButton>(Panel5, "Button21", 760, 10, 112, 24);
  Button21->setText(QStringLiteral("保存"));

  Panel19 = Place<ClickablePanel>(Panel5, "Panel19", 760, 41, 112, 24);
  Panel19->SetFontColor(kWhite);
  Panel20 = Place<ClickablePanel>(Panel5, "Panel20", 844, 73, 24, 24);
  Panel20->SetCaption(QStringLiteral("?"));
  Panel20->SetColor(kBlue);
  Panel20->SetFontColor(kWhite);
  Panel20->setToolTip(QStringLiteral("HELP"));

  connect(Panel1, &ClickablePanel::clicked, this, &TForm1::Panel1Click);
  connect(Panel2, &ClickablePanel::clicked, this, &TForm1::Panel2Click);
  connect(Panel3, &ClickablePanel::clicked, this, &TForm1::Panel3Click);
  connect(Panel4, &ClickablePanel::clicked, this, &TForm1::Panel4Click);
  connect(Panel6, &ClickablePanel::clicked, this, &TForm1::Panel6Click);
  connect(Panel19, &ClickablePanel::clicked, this, &TForm1::Panel19Click);
  connect(Panel20, &ClickablePanel::clicked, this, &TForm1::Panel20Click);
}

void TForm1::FormCreate() {
  SetDataFolderPaths(Model, Model.ProgramFolder);
  // Only the first folder that could not be created is named in the message.
  const QStringList failed = CreateDataFolders(Model);
  if (!failed.isEmpty()) {
    // The start goes on: the pages work without the tree, and the files
    // that need a folder report it when they are written.
    platform::CurrentDialogs().ShowMessage(QStringLiteral("次のフォルダを作成できませんでした。\n") +
                                           failed.first());
  }

  RemoveLeftoverSaveFiles(Model);
  // The course distance button appears only when the program path is an existing regular file.
  Button13->setVisible(QFileInfo(Model.CourseProgramPath).isFile());

  Model.MaxRaces = 10;
  Model.MaxEntries = 20;
  Model.MaxLegs = 10;
  Model.MaxRmsLines = 150;
  // The limits are assigned first, then the arrays are allocated, and only after that does
  // ResetEventForm run.
  Model.AllocateEventArrays();

  // Races are counted from 1; ShowPage reads RaceName[CurrentRace].
  Model.RaceCount = 1;
  Model.CurrentRace = 1;
  ResetEventForm();
  // The newest file and a zero correction are the defaults, and LoadLastData below may replace
  // both with the remembered values.
  Model.ClockCorrection = 0;
  FindNewestRmsFile();
  Model.Locked = 0;
  ShowUnlockedState();
  LoadLastData();
  // Shows whichever correction LoadLastData left: the remembered one, or 0.
  UpDown2->SetPosition(Model.ClockCorrection);
  Memo13->setText(QString::number(Model.ClockCorrection));
  // Runs after LoadLastData so that the remembered file is the first one tried.
  LoadStartRmsFile();
  Timer1->start();
  ShowPage(0);
  // Last, so that a freshly started window counts as unchanged for EventChanged.
  RememberSavedEvent();
}

void TForm1::LoadStartRmsFile() {
  QStringList tried;
  // A path is tried only once. For example, when the remembered file is also the newest in the
  // folder, the listing skips it. A failed load is shown by Guarded and leaves loaded false, so
  // the next candidate is tried.
  const auto load = [this, &tried](const QString& file) {
    if (tried.contains(file)) return false;
    tried.append(file);
    Model.RmsFile = file;
    bool loaded = false;
    // Named in the message; then passed over as a missing file would be.
    platform::Guarded([this, &loaded] {
      LoadRmsFile();
      loaded = true;
    });
    return loaded;
  };
  // The folder is listed again only when the remembered or newest file
  // cannot be loaded.
  if (load(Model.RmsFile)) return;
  for (const QString& name : RmsFilesNewestFirst(Model.RmsFolder))
    if (load(Model.RmsFolder + QLatin1Char('/') + name)) return;
  load(Model.RmsFolder + QLatin1Char('/'));  // none at all
}

void TForm1::PlacePages() {
  pnlCOVER->move(0, 0);
  Image1->move(0, 0);
  // The working pages sit at y 124, just below the top bar, which ends at 8 + 113 = 121.
  for (ClickablePanel* page : {pnlEVENT, pnlCOURSE, pnlENTRY, pnlFINISH, pnlRESULT}) page->move(0, 124);
  pnlDETAILS->move(16, 96);
  Memo11->setGeometry(0, 0, 840, 333);
  Panel10->move(0, 336);
}

void TForm1::ResetEventForm() {
  // First, so the finish pickers set below recompute no boat of the event
  // that goes.
  CloseFinishEntry();
  Model.ResetEventData();
  eventFiles_.clear();
  ShowUnlockedState();
  PlacePages();
  setWindowTitle(QString::fromUtf8(kApplicationTitle));

  ComboBox1->clear();
  for (int code = 0; code < CourseTypeCount; ++code) ComboBox1->addItem(CourseTypeText(code));
  ComboBox1->setCurrentIndex(2);

  // Column 0 gets a right-shifted row number, and the four data columns are reset to "0".
  for (int row = 1; row <= kLegGridRows; ++row) {
    StringGrid1->SetCells(0, row, QStringLiteral("   ") + QString::number(row));
    for (int column = 1; column <= 4; ++column) StringGrid1->SetCells(column, row, QStringLiteral("0"));
  }
  const std::array<const char*, 5> headings = {"  LEG", " 距離", " 方位", " 風向", " 風速"};
  for (int column = 0; column < 5; ++column)
    StringGrid1->SetCells(column, 0, QString::fromUtf8(headings[static_cast<std::size_t>(column)]));

  ComboBox2->clear();
  for (int number = 1; number <= EventModel::StatusCodeCount; ++number)
    ComboBox2->addItem(StatusCodeAt(number));
  ComboBox2->setCurrentText(QStringLiteral("OK"));

  ComboBox3->clear();
  for (int percent = 0; percent <= 20; ++percent) ComboBox3->addItem(QString::number(percent));
  // The items are "0" to "20", so index 10 selects a 10 percent penalty.
  ComboBox3->setCurrentIndex(10);

  for (ClickablePanel* panel : {pnlEVENT, pnlCOURSE, pnlENTRY, pnlFINISH, pnlRESULT, Panel10})
    panel->SetCaption(QString());

  Label16->clear();
  Label17->clear();
  for (QLineEdit* field : {Edit2, Edit3, Edit4, Edit7, Edit1, Edit5, Memo12}) field->clear();
  Memo12->hide();
  Label22->hide();
  ListBox2->clear();
  ListBox7->clear();
  Memo4->clear();
  Memo5->clear();
  Label21->clear();
  ListBox3->clear();
  ListBox4->clear();
  Panel12->SetCaption(QString());
  for (QLineEdit* field : {Memo10, Memo6, Memo7}) field->clear();

  // The clock is read once, so every date and time set below agrees with the others.
  const QDateTime now = platform::CurrentSystem().Now();
  const QDate today = now.date();
  DateTimePicker1->setDate(today);
  DateTimePicker3->setDate(today);
  // The default start is 10:00 and the default time limit is 16:00.
  DateTimePicker2->setTime(QTime(10, 0, 0));
  DateTimePicker4->setTime(QTime(16, 0, 0));
  datetimepicker5->setDate(today);
  DateTimePicker6->setTime(now.time());
  DateTimePicker7->setDate(today);
  DateTimePicker8->setDate(today);

  Memo11->setPlainText(StatusLegendText());
}

void TForm1::ShowPage(int page) {
  // Any page outside 0 to 5 is ignored, and nothing changes.
  if (page < 0 || page >= static_cast<int>(kPageSizes.size())) return;
  const std::array<ClickablePanel*, 6> pages = {pnlCOVER, pnlEVENT,  pnlCOURSE,
                                                pnlENTRY, pnlFINISH, pnlRESULT};
  const std::array<ClickablePanel*, 5> tabs = {Panel1, Panel2, Panel3, Panel4, Panel6};
  for (ClickablePanel* panel : pages) panel->hide();
  for (ClickablePanel* tab : tabs) tab->SetColor(kButtonFace);

  pages[static_cast<std::size_t>(page)]->show();
  // The cover has no tab, so page n lights tabs[n - 1]; for example, page 4 lights Panel4.
  if (page > 0) tabs[static_cast<std::size_t>(page - 1)]->SetColor(kYellow);
  shownPage_ = page;
  const PageSize size = kPageSizes[static_cast<std::size_t>(page)];

  // The stored size is 8 pixels larger; FormResize applies it now and again whenever the window's
  // size drifts from it.
  Model.PageWidth = size.width + 8;
  Model.PageHeight = size.height + 8;
  FormResize();

  const QScreen* shownOn = screen();
  if (shownOn != nullptr) {
    const QRect area = shownOn->geometry();
    // Centred using the page size without the 8 extra pixels.
    move(area.left() + (area.width() - size.width) / 2, area.top() + (area.height() - size.height) / 2);
  }

  // Centre the bar on the page, so the middle with the tabs shows. The
  // cover lies above it and covers the whole window.
  Panel5->move((size.width - Panel5->width()) / 2, 8);
  // On the cover the bar is hidden, since the cover fills the window.
  Panel5->setVisible(page != 0);

  const QString raceName = Model.RaceName[Model.CurrentRace];
  Panel15->SetCaption(raceName);
  Label17->setText(raceName);
  Edit4->setText(raceName);

  // Entering the results page clears ShowMissingDataBox before CheckRaceData runs, and both sheet
  // buttons start disabled.
  if (page == 5) {
    Model.ShowMissingDataBox = 0;
    CheckRaceData();
    Button18->setEnabled(false);
    Button19->setEnabled(false);
  }
}

void TForm1::FormResize() {
  // setFixedSize raises resizeEvent, which calls FormResize again; the resizing_ flag stops that
  // recursion. A zero or negative size, before any page is shown, does nothing.
  if (Model.PageWidth <= 0 || Model.PageHeight <= 0 || resizing_) return;
  resizing_ = true;
  setFixedSize(Model.PageWidth, Model.PageHeight);
  resizing_ = false;
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Any resize that misses the page size is pushed back to it.
  if (width() != Model.PageWidth || height() != Model.PageHeight) FormResize();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // When FormClose returns false, a save the user asked for failed, so the close is ignored and
  // the window stays open.
  if (FormClose())
    event->accept();
  else
    event->ignore();
}

// The first three tabs open their page directly; the finish and result tabs go through
// ShowGuardedPage.
void TForm1::Panel1Click() {
  platform::Guarded([this] { ShowPage(1); });
}
void TForm1::Panel2Click() {
  platform::Guarded([this] { ShowPage(2); });
}
void TForm1::Panel3Click() {
  platform::Guarded([this] { ShowPage(3); });
}
void TForm1::Panel4Click() { ShowGuardedPage(4); }
void TForm1::Panel6Click() { ShowGuardedPage(5); }

void TForm1::ShowGuardedPage(int page) {
  platform::Guarded([this, page] {
    // CheckRaceData runs first, so PageRefusal judges what the pages hold now. An empty refusal
    // lets the page open.
    CheckRaceData();
    const QString refusal = PageRefusal(Model, page);
    if (refusal.isEmpty())
      ShowPage(page);
    else
      platform::CurrentDialogs().ShowMessage(refusal);
  });
}

// The cover's button opens the event page.
void TForm1::Button14Click() {
  platform::Guarded([this] { ShowPage(1); });
}

}  // namespace kivo
