#include "performance/PerformanceManagerDlg.h"

#include "chart3d/QtPerformanceGraph.h"
#include "chart3d/QtPerformanceGraphWidget.h"
#include "composerdata/MetaGraph.h"
#include "controls/OutsideText.h"
#include "composerdata/Overseer.h"
#include "composerdata/ReportCriteria.h"
#include "composerdata/VevoruvAPI.h"
#include "network/ServerComm.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "performance/GraphListView.h"
#include "performance/PerformanceManagerOpenDlg.h"
#include "performance/ReportDisplayDlg.h"
#include "performance/ReportGeneratorDlg.h"
#include "performance/SavedGraphDlg.h"
#include "performance/SavedGraphFile.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/XException.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QWhatsThis>

namespace
{
char const* const kReportCriteria = ReportCriteria::kReportCriteria;

// A stored status as the chart's code: 1 red, 2 yellow, 0 nothing (dim grey), anything else blue.
int chartCode(uint8_t stored)
{
  switch (stored) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 0:
      return 6;
    default:
      return 2;
  }
}

// Reads up to the chart's number of wedges of the ring into the lists and the code table; the
// wedges beyond are logged. Returns the number read.
unsigned long readRing(xcptref<SmartObject> const& ring, QStringList& labels,
                       int (*codes)[PerformanceManagerDlg::kMaxWedges], QStringList& tips)
{
  static char const* const kQuadrants[] = {PerformanceGraph::kCash, PerformanceGraph::kCustomers,
                                           PerformanceGraph::kReturn, PerformanceGraph::kGrowth};
  unsigned long count = 0;
  for (SmartIterator it = ring->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const wedge = it.next(&name);
    if (count == PerformanceManagerDlg::kMaxWedges) {
      qWarning("The chart shows %d wedges of a ring: the wedge \"%s\" is left out", PerformanceManagerDlg::kMaxWedges,
               name.getConst());
      continue;
    }
    labels << QString::fromUtf8(name.getConst()).toUpper();
    tips << QString::fromUtf8(wedge->getXString(PerformanceGraph::kToolTip, "").getConst());
    for (int row = 0; row < 4; ++row)
      codes[row][count] = PerformanceManagerDlg::GetGLcolor(wedge, kQuadrants[row]);
    codes[4][count] = PerformanceManagerDlg::GetGLcolor(wedge, nullptr);
    ++count;
  }
  return count;
}

// The member's own contact, as the contact centre knows it.
xcptref<Contact> memberContact(SmartManager& db)
{
  XString const member = MemberProfile::GetMemberName(db, false);
  XString const password = MemberProfile::GetMemberPassword(db, member.getConst(), true);
  ContactCentreAPI contacts(db, member.getConst(), password.getConst());
  XString const id = contacts.getContactID(member.getConst());
  return contacts.getContact(id.getConst());
}

// True when the dispatcher is connected; otherwise warns with the caption and the lines joined.
bool connectedOrWarned(QString const& caption, std::initializer_list<char const*> lines)
{
  if (Dispatcher::IsInitialized() && Dispatcher::Get().isConnected())
    return true;
  QString text;
  for (char const* line : lines)
    text += QString::fromUtf8(line);
  ModalQuestion::Box(QMessageBox::Warning, nullptr, caption, text);
  return false;
}
} // namespace

PerformanceManagerDlg::PerformanceManagerDlg(SkillSet& skillSet, QWidget* parent, char const* member)
  : PerformanceManagerDlgBase(parent, nullptr, Qt::Window), memberName(member ? member : ""), skillSet(&skillSet)
{
  mPerfgraphTitle->clear();
  tPerformanceGraph2->graphWidget->hide();
  connect(tPerformanceGraph2->graphWidget, &QtPerformanceGraphWidget::drillDownRequested, this,
          &PerformanceManagerDlg::getDrillDownGraph);
  SmartManager& db = skillSet.getDB();
  XString const password = MemberProfile::GetMemberPassword(db, memberName.getConst(), true);
  vevoruv = std::make_unique<VevoruvAPI>(db, memberName.getConst(), password.getConst());
}

// The outbox belongs to the skill sets: the window leaves it alone.
PerformanceManagerDlg::~PerformanceManagerDlg()
{
  releaseTree();
}

void PerformanceManagerDlg::releaseTree()
{
  if (!graphTree)
    return;
  SmartTransaction removing(skillSet->getDB());
  if (Overseer::IsInitialized()) {
    Overseer& overseer = Overseer::Get();
    xcptref<SmartObject> const current = overseer.getCurrentGraph();
    if (current && mReportsTree->getItemWithSmartObject(current))
      overseer.setCurrentGraph(xcptref<SmartObject>());
  }
  clearTree();
  modify(graphTree)->shatter();
  graphTree = xcptref<SmartObject>();
}

void PerformanceManagerDlg::changeMember(XString member)
{
  memberName = member;
}

void PerformanceManagerDlg::setGraphicsQuality(unsigned short quality)
{
  tPerformanceGraph2->graphWidget->setGraphicsQuality(quality != 0 ? 8 : 1);
}

bool PerformanceManagerDlg::event(QEvent* e)
{
  if (mReportsTree) {
    switch (int(e->type())) {
      case kTreeUpdatedEvent:
        updateTreeList();
        break;
      case kDataRetrievedEvent:
        updatePerformanceGraph();
        break;
      case kImportEvent:
        importFromFileCmdLine(nullptr, importPath.getConst(), skillSet->getDB());
        break;
      default:
        break;
    }
  }
  return PerformanceManagerDlgBase::event(e);
}

void PerformanceManagerDlg::updateTreeList()
{
  xcptref<SmartObject> const tree = Overseer::Get().getTree();
  // Without a tree the view stays as it was.
  if (!tree)
    ThrowBadRef("NULL SmartRef read dereference");
  releaseTree();
  clearTree();
  graphTree = tree;
  SmartTransaction reading(skillSet->getDB());
  for (SmartIterator it = graphTree->getIterToFirstAbstractChild(); !it.isNull();)
    mReportsTree->loadList(mReportsTree, nullptr, it.next(nullptr), memberName);
}

void PerformanceManagerDlg::selectionChanged(LegacyListViewItem* item)
{
  if (!mReportsTree->isInitialized() || !item)
    return;
  SmartTransaction reading(skillSet->getDB());
  xcptref<SmartObject> const node = SmartListView::ObjectOf(item);
  if (!node)
    return;
  if (!node->isOfType(MetaGraph::GetType())) {
    getDrillDownReport(node);
    return;
  }
  OutsideText::Show(mPerfgraphTitle, QString::fromUtf8(ServerComm::kSyncingWithServer));
  tPerformanceGraph2->graphWidget->hide();
  XString const title = node->getXString(PerformanceGraph::kTitle, "");
  Overseer& overseer = Overseer::Get();
  overseer.setCurrentGraph(node);
  if (!title.isEmpty())
    overseer.getDataFromServer(title);
}

void PerformanceManagerDlg::updatePerformanceGraph()
{
  LegacyListViewItem* item = mReportsTree->getFirstSelectedItem();
  if (!item)
    item = mReportsTree->firstChild();
  if (!item)
    return;
  SmartTransaction reading(skillSet->getDB());
  xcptref<SmartObject> const node = SmartListView::ObjectOf(item);
  // The placeholder and report nodes have no graph to draw.
  if (!node || !node->isOfType(MetaGraph::GetType()))
    return;
  xcptref<SmartObject> const data = Overseer::Get().getData();
  if (!data)
    return;
  xcptref<SmartObject> graph;
  try {
    graph = xcptref<MetaGraph>(node)->getPerformanceGraph(data, memberName);
  } catch (...) {
    modify(data)->shatter();
    throw;
  }
  modify(data)->shatter();
  if (graph)
    copyToDlg(graph);
}

void PerformanceManagerDlg::copyToDlg(xcptref<SmartObject> graph)
{
  // The graph was made for this display only: it goes whether or not it can be drawn.
  struct Shatter
  {
    xcptref<SmartObject>& graph;
    ~Shatter() noexcept(false) { modify(graph)->shatter(); }
  } const shatter{graph};
  OutsideText::Show(mPerfgraphTitle, QString::fromUtf8(graph->getXString(PerformanceGraph::kTitle, "").getConst()));
  chartLabels = CopyToWidget(graph, tPerformanceGraph2->graphWidget);
  tPerformanceGraph2->graphWidget->show();
}

void PerformanceManagerDlg::getDrillDownGraph(QString iWedgeName, QString iCoreName)
{
  SmartTransaction reading(skillSet->getDB());
  if (LegacyListViewItem* item = DrillDownItem(mReportsTree, Overseer::Get().getCurrentGraph(), iWedgeName, iCoreName))
    setSelection(item);
}

LegacyListViewItem* PerformanceManagerDlg::DrillDownItem(GraphListView* tree, xcptref<SmartObject> source,
                                                         QString const& wedge, QString const& core)
{
  XString title;
  if (source && source->isOfType(MetaGraph::GetType()))
    title = xcptref<MetaGraph>(source)->getDrillDownTitle(wedge.toUtf8().constData(), core.toUtf8().constData());
  if (title.isEmpty()) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("DrillDown"),
                       tr("No DrillDown information available for this selection."));
    return nullptr;
  }
  LegacyListViewItem* const item = tree->findItem(QString::fromUtf8(title.getConst()), 0,
                                                  LegacyListView::ExactMatch | LegacyListView::CaseSensitive);
  if (item)
    tree->ensureItemVisible(item);
  return item;
}

void PerformanceManagerDlg::SelectSilently(GraphListView* tree, LegacyListViewItem* item)
{
  QSignalBlocker const quiet(tree);
  tree->setSelected(item, true);
}

void PerformanceManagerDlg::setSelection(LegacyListViewItem* item)
{
  selectionChanged(item);
  SelectSilently(mReportsTree, item);
}

void PerformanceManagerDlg::getDrillDownReport(xcptref<SmartObject> node)
{
  SmartTransaction reading(skillSet->getDB());
  xcptref<SmartObject> criteria = node->getChildWithName(kReportCriteria);
  bool const madeHere = !criteria;
  if (madeHere)
    criteria = xcptref<SmartObject>(new ReportCriteria());
  XString const module = node->getXString("ReportModule", "");
  XString const title = node->getXString("ReportTitle", "");
  XString const type = node->getXString("Type", Overseer::kPerformanceReportType);
  XString text;
  try {
    text = vevoruv->generateReport(title.getConst(), module.getConst(), type.getConst(), criteria);
  } catch (...) {
    if (madeHere)
      modify(criteria)->shatter();
    throw;
  }
  if (madeHere)
    modify(criteria)->shatter();
  (new ReportDisplayDlg(text.getConst(), nullptr, nullptr, Qt::Window))->show();
}

void PerformanceManagerDlg::onGenerateReport()
{
  ReportGeneratorDlg dialog(Overseer::kPerformanceReportType, nullptr, nullptr, true, Qt::WindowFlags());
  ModalQuestion::Run(&dialog);
}

void PerformanceManagerDlg::onHelpActivated()
{
  ShowHelp();
}

void PerformanceManagerDlg::ShowHelp()
{
  SkillSet::DisplayHelpTopic("VSK", "PerformanceManager", nullptr);
}

void PerformanceManagerDlg::onWhatsThisActivated()
{
  QWhatsThis::enterWhatsThisMode();
}

void PerformanceManagerDlg::save(char const* path, char const* fileName)
{
  vevoruv->saveToDigitalFolder(path, fileName, memberName.getConst());
}

void PerformanceManagerDlg::onSaveActivated()
{
  if (!connectedOrWarned(tr("Save Performance Data"),
                         {"Cannot save to your digital folder while you are not connected \n",
                          "to the Vesk server.  Please connect to the Vesk Server before \n",
                          "saving.  You may want to check your internet connection \n",
                          "settings under \"Edit > Connections...\" "}))
    return;
  xcptref<Contact> const contact = memberContact(skillSet->getDB());
  PerformanceManagerSaveDlg dialog(contact, this);
  ModalQuestion::Run(&dialog);
}

void PerformanceManagerDlg::onOpenActivated()
{
  OpenActivated();
}

void PerformanceManagerDlg::OpenActivated()
{
  if (!connectedOrWarned(tr("Open Performance Data"),
                         {"Cannot view your digital folder to open a saved graph while \n",
                          "you are not connected to the Vesk server.  Please connect to \n",
                          "the Vesk Server and try again.  You may want to check your \n",
                          "internet connection settings under \"Edit > Connections...\" "}))
    return;
  xcptref<Contact> const contact = memberContact(SkillSetManager::GetDB());
  PerformanceManagerOpenDlg dialog(contact, nullptr);
  ModalQuestion::Run(&dialog);
}

void PerformanceManagerDlg::importFromFileCmdLine(QMainWindow*, char const* path, SmartManager& db)
{
  QString const caption = tr("Open Saved Graph");
  QString const file = QString::fromUtf8(path ? path : "");
  xcptref<SmartObject> root;
  try {
    SmartTransaction importing(db);
    root = SavedGraphFile::Read(db, path);
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, caption,
                       tr("The saved graph %1 could not be read: %2").arg(file, QString::fromUtf8(failure.what())));
    return;
  }
  if (!root) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, caption,
                       tr("%1 is not a saved performance graph.").arg(file));
    return;
  }
  XString name;
  FileFP::GetFilename(XString(path), name);
  FileFP::RemoveExtension(name);
  SavedGraphDlg* saved;
  try {
    saved = new SavedGraphDlg(root, nullptr, name.getConst(), Qt::Window);
  } catch (XException const& failure) {
    // A tree that cannot be shown leaves nothing imported behind.
    SmartTransaction removing(db);
    modify(root)->shatter();
    ModalQuestion::Box(QMessageBox::Warning, nullptr, caption,
                       tr("The saved graph %1 could not be shown: %2").arg(file, QString::fromUtf8(failure.what())));
    return;
  }
  saved->show();
}

int PerformanceManagerDlg::GetGLcolor(xcptref<SmartObject> wedge, char const* measure)
{
  if (!measure)
    return chartCode(wedge->getUint8("", 3));
  XString path(PerformanceGraph::kCore);
  path << SmartPath::GetSeparator() << measure;
  return chartCode(wedge->getUint8(path.getConst(), 0));
}

unsigned long PerformanceManagerDlg::GetNamesAndColors(QtPerformanceGraphWidget* widget, xcptref<SmartObject> ring,
                                                       QStringList& labels, int (*codes)[kMaxWedges],
                                                       QStringList& tips)
{
  xcptref<SmartObject> const first = ring->getIterToFirstAbstractChild().next(nullptr);
  widget->setCore(first->getChildWithName(PerformanceGraph::kCore) ? 1 : 0);
  return readRing(ring, labels, codes, tips);
}

QStringList PerformanceManagerDlg::CopyToWidget(xcptref<SmartObject> graph, QtPerformanceGraphWidget* widget)
{
  xcptref<SmartObject> const primary = graph->getChildWithName(PerformanceGraph::kPrimary);
  xcptref<SmartObject> const secondary = graph->getChildWithName(PerformanceGraph::kSecondary);
  if (!primary)
    ThrowBadRef("NULL SmartRef read dereference");
  widget->setRingNum(secondary ? 2 : 1);
  QStringList labels;
  QStringList tips;
  int codes[5][kMaxWedges] = {};
  unsigned long const count = GetNamesAndColors(widget, primary, labels, codes, tips);
  widget->setPrimaryRing(int(count), labels, codes, tips);
  if (secondary) {
    // The secondary ring shows each wedge's own status; the core stays the primary ring's.
    QStringList secondaryLabels;
    QStringList secondaryTips;
    int secondaryCodes[5][kMaxWedges] = {};
    unsigned long const secondaryCount = readRing(secondary, secondaryLabels, secondaryCodes, secondaryTips);
    widget->setSecondaryRing(int(secondaryCount), secondaryLabels, secondaryCodes[4], secondaryTips);
    labels << secondaryLabels;
  }
  widget->resetGraph();
  widget->perfGraph.initWedgePos();
  widget->perfGraph.spinAngle = 0;
  widget->perfGraph.rotAngle = 0;
  widget->update();
  return labels;
}
