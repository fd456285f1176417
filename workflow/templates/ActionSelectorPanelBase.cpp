/*
 * Builds the widgets of the action form: a group that asks when an action runs, placed above a tab
 * widget whose six pages say what it does. The constructor works in a fixed order: the builders
 * create widgets and layouts, languageChange() fills in texts and starting values, the size is
 * fitted to them, and connectSlots() ties signals to slots last. The widgets live in members that
 * the builders set and the later steps use without a null check, so a widget must be built before
 * its texts and connections. The slots have empty bodies here; a derived class overrides them to
 * make a click or a choice do something.
 */
#include "workflow/templates/ActionSelectorPanelBase.h"

#include "workflow/templates/TemplateListView.h"

#include "controls/LegacyTextEdit.h"
#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTimeEdit.h"
#include "documents/window/GroupListView.h"
#include "utility/PTime.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTabWidget>

namespace {

// Sets the object name and hands the same pointer back in its own type, so that a widget can be
// created, named and stored in a typed member in one expression. The name is what findChild() and
// style sheets see. Widgets whose constructors take a name, such as the date and time editors,
// don't pass through here.
template <class Widget>
Widget* Named(Widget* widget, char const* name)
{
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The form's radio buttons are independent unless they share a button group.
QRadioButton* Radio(QWidget* parent, char const* name)
{
  auto* const radio = Named(new QRadioButton(parent), name);
  // Qt would otherwise treat all radio buttons of one parent as a single exclusive set. With that
  // switched off, a click on a checked button clears it again, and several can be checked at once,
  // until a button group or the code of a slot keeps them to one choice.
  radio->setAutoExclusive(false);
  return radio;
}

// The common base of the picture buttons below. It sets no text, because languageChange() does
// that for each of them, and no size limit, because the two callers cap the size in different
// ways.
QPushButton* Button(QWidget* parent, char const* name, char const* picture)
{
  auto* const button = Named(new QPushButton(parent), name);
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  return button;
}

// A recipient or sender button: "No Selection" until the panel shows a choice.
QPushButton* ChoiceButton(QWidget* parent, char const* name)
{
  QPushButton* const button = Button(parent, name, "redCheck.png");
  // The button later shows the chosen contact, whose text can be long. Capping the width at 200
  // keeps such a text from widening the row and pushing the second choice beside it out of place;
  // a text that doesn't fit is cut off.
  button->setMaximumSize(200, 25);
  return button;
}

// The shorter buttons of the pages.
QPushButton* RowButton(QWidget* parent, char const* name, char const* picture)
{
  QPushButton* const button = Button(parent, name, picture);
  // Only the height is capped. The width stays free, as these buttons carry short fixed words
  // whose length changes with the translation.
  button->setMaximumHeight(25);
  return button;
}

// An empty framed area that reserves room on a page for content this class doesn't create.
// Expanding in both directions makes it take the spare space, ahead of neighbours whose size
// policy is fixed.
QFrame* Placeholder(QWidget* parent, char const* name)
{
  auto* const frame = Named(new QFrame(parent), name);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameShadow(QFrame::Raised);
  frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return frame;
}

// Makes a layout that belongs to no widget yet. The caller must pass it to addLayout() of a layout
// that is installed on a widget, which then owns it; until that happens its content isn't arranged
// and nobody deletes it.
QVBoxLayout* Column(int margin, int spacing)
{
  auto* const layout = new QVBoxLayout();
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(spacing);
  return layout;
}

// Like Column(), this starts without an owner and must be added to another layout. Margins aren't
// set, because a nested layout has none by default; only the 6 pixels between neighbours are
// given.
QHBoxLayout* Row()
{
  auto* const layout = new QHBoxLayout();
  layout->setSpacing(6);
  return layout;
}

// Passing the page to the constructor installs the layout on it, so the page owns the layout at
// once. Setting the margins and spacing explicitly keeps the pages alike whatever the widget style
// would choose.
QVBoxLayout* PageLayout(QWidget* page)
{
  auto* const layout = new QVBoxLayout(page);
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(6);
  return layout;
}

// A titled group whose content is laid out in one column of that margin and spacing.
QVBoxLayout* GroupLayout(QGroupBox* group, int margin, int spacing)
{
  auto* const layout = new QVBoxLayout(group);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(spacing);
  return layout;
}

// A gap of exactly that width, since the horizontal policy is fixed. The vertical policy makes 20
// a minimum, so a row that holds a gap is never lower than 20 pixels. The layout takes ownership
// of the spacer.
void AddGap(QBoxLayout* layout, int width)
{
  layout->addItem(new QSpacerItem(width, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

// Takes up the free width of a row, which pushes what follows it to the right edge. The width is
// only the preferred one: an expanding spacer may shrink to nothing when the panel is narrow, so a
// large value affects the size hint but not the minimum size.
void AddStretch(QBoxLayout* layout, int width = 20)
{
  layout->addItem(new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

// Takes the font by value, so the caller's font stays as it is and only the copy changes. The
// weight then counts as set explicitly, and a widget given the result no longer inherits the
// weight of its parent; the other attributes follow the font passed in.
QFont WithWeight(QFont font, QFont::Weight weight)
{
  font.setWeight(weight);
  return font;
}

} // namespace

// The order of the steps matters. The outer layout must exist before buildWhenGroup(), which adds
// its group to it, and mActionTab before the page builders, which make their pages children of it.
// Texts, size and connections follow once all the widgets are there.
ActionSelectorPanelBase::ActionSelectorPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  // A null name falls back to the class name, so the object always gets a name from here unless
  // the caller passes an empty one.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ActionSelectorPanelBase"));

  ActionSelectorPanelBaseLayout = new QVBoxLayout(this);
  ActionSelectorPanelBaseLayout->setObjectName(QStringLiteral("ActionSelectorPanelBaseLayout"));
  // No margin of its own: the panel is meant to sit inside another window, and its two groups then
  // line up with the edges of the space it is given.
  ActionSelectorPanelBaseLayout->setContentsMargins(0, 0, 0, 0);
  ActionSelectorPanelBaseLayout->setSpacing(6);

  buildWhenGroup();

  GroupBox136 = Named(new QGroupBox(this), "GroupBox136");
  // Children inherit the font of their parent, so making the group bold for the sake of its title
  // would also make the pages bold. The tab widget below is therefore set back to the normal
  // weight, and the pages inherit from it.
  GroupBox136->setFont(WithWeight(GroupBox136->font(), QFont::Bold));
  QVBoxLayout* const actionLayout = GroupLayout(GroupBox136, 11, 6);
  actionLayout->setAlignment(Qt::AlignTop);
  mActionTab = Named(new QTabWidget(GroupBox136), "mActionTab");
  mActionTab->setFont(WithWeight(mActionTab->font(), QFont::Normal));
  actionLayout->addWidget(mActionTab);
  // The calls add the tabs in this order, which fixes the page numbers: delivery 0, start project
  // 1, open file 2, and from buildLastPages() select contact 3, close 4 and status 5. Code that
  // converts between page numbers and action types depends on it, so a new or moved page must be
  // matched there.
  buildDeliveryPage();
  buildStartProjectPage();
  buildOpenFilePage();
  buildLastPages();
  ActionSelectorPanelBaseLayout->addWidget(GroupBox136);

  // Must come before the size is computed: the minimum size hint depends on the widths of the
  // labels and buttons, which have no text until this call.
  languageChange();
  // Each dimension is raised on its own to what the layout needs. With a minimum hint of 700 by
  // 400, for example, the panel becomes 700 by 470: the width comes from the hint and the height
  // from the default.
  resize(QSize(631, 470).expandedTo(minimumSizeHint()));
  // Connected last so that signals sent while the form is being built, such as currentChanged when
  // the first tab is added, reach no slot. A slot called from this constructor would also run the
  // empty version of this class, as the derived part doesn't exist yet.
  connectSlots();
}

// There is nothing to delete by hand. The widgets are children of the panel or of widgets inside
// it, and the layouts belong to the widgets they are installed on, so Qt destroys them along with
// the panel.
ActionSelectorPanelBase::~ActionSelectorPanelBase() = default;

// Lays out the start-time choices in two columns: upon assignment, after or every so many units,
// and on a date to the left; upon completion, at a task event and upon a critical error to the
// right. The widgets are direct children of the group, which the font loop at the end relies on.
void ActionSelectorPanelBase::buildWhenGroup()
{
  mWhenGroup = Named(new QGroupBox(this), "mWhenGroup");
  // The limit keeps this group compact, so that extra height of the panel goes to the tab pages
  // below it.
  mWhenGroup->setMaximumHeight(110);
  QFont const bold = WithWeight(mWhenGroup->font(), QFont::Bold);
  mWhenGroup->setFont(bold);
  QVBoxLayout* const groupLayout = GroupLayout(mWhenGroup, 11, 6);
  groupLayout->setAlignment(Qt::AlignTop);
  QHBoxLayout* const columns = Row();
  QVBoxLayout* const left = Column(0, 6);
  QVBoxLayout* const right = Column(0, 6);

  mRadioImmediately = Radio(mWhenGroup, "mRadioImmediately");
  // None of the six start-time buttons is checked by this class. They aren't exclusive either, so
  // a derived class has to check one and clear the others whenever the choice changes.
  mRadioImmediately->setChecked(false);
  left->addWidget(mRadioImmediately);

  QHBoxLayout* const afterEvery = Row();
  mRadioAfterEvery = Radio(mWhenGroup, "mRadioAfterEvery");
  afterEvery->addWidget(mRadioAfterEvery);
  mAfterEveryCombo = Named(new QComboBox(mWhenGroup), "mAfterEveryCombo");
  afterEvery->addWidget(mAfterEveryCombo);
  mAfterEveryEdit = Named(new QLineEdit(mWhenGroup), "mAfterEveryEdit");
  // The fixed width keeps the count field narrow, between the After/Every list and the unit list.
  // No validator is attached here, so this class accepts any text in it.
  mAfterEveryEdit->setFixedWidth(30);
  afterEvery->addWidget(mAfterEveryEdit);
  mAfterEveryTimeCombo = Named(new QComboBox(mWhenGroup), "mAfterEveryTimeCombo");
  // The list has no items at this point, and this class adds none. The minimum width reserves room
  // for the unit names, so the row doesn't collapse while the list is empty.
  mAfterEveryTimeCombo->setMinimumWidth(150);
  afterEvery->addWidget(mAfterEveryTimeCombo);
  TextLabel4 = Named(new QLabel(mWhenGroup), "TextLabel4");
  afterEvery->addWidget(TextLabel4);
  mEveryTimeEdit = new QtTimeEdit(mWhenGroup, "mEveryTimeEdit");
  afterEvery->addWidget(mEveryTimeEdit);
  left->addLayout(afterEvery);

  QHBoxLayout* const onDate = Row();
  mRadioOn = Radio(mWhenGroup, "mRadioOn");
  onDate->addWidget(mRadioOn);
  AddStretch(onDate);
  // The date starts as today in local time, because the conversion from seconds uses the local
  // zone. At 01:30 UTC on the 2nd, a machine five hours behind UTC therefore shows the 1st.
  mOnDateEdit = new QtDateEdit(mWhenGroup, "mOnDateEdit", QDateTime::fromSecsSinceEpoch(PTime::Now()).date());
  onDate->addWidget(mOnDateEdit);
  TextLabel4_2 = Named(new QLabel(mWhenGroup), "TextLabel4_2");
  onDate->addWidget(TextLabel4_2);
  mOnTimeEdit = new QtTimeEdit(mWhenGroup, "mOnTimeEdit");
  onDate->addWidget(mOnTimeEdit);
  left->addLayout(onDate);

  mRadioUponCompletion = Radio(mWhenGroup, "mRadioUponCompletion");
  right->addWidget(mRadioUponCompletion);
  QHBoxLayout* const taskEvent = Row();
  mRadioDoubleClicked = Radio(mWhenGroup, "mRadioDoubleClicked");
  taskEvent->addWidget(mRadioDoubleClicked);
  mSelectTaskEvent = Named(new QComboBox(mWhenGroup), "mSelectTaskEvent");
  // Filled later, and in bold: it widens to what it holds.
  mSelectTaskEvent->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  taskEvent->addWidget(mSelectTaskEvent);
  AddStretch(taskEvent);
  right->addLayout(taskEvent);
  mRadioUponCriticalError = Radio(mWhenGroup, "mRadioUponCriticalError");
  right->addWidget(mRadioUponCriticalError);

  columns->addLayout(left);
  // The stretch between the columns absorbs the spare width, so the left column stays at the left
  // edge and the right column at the right edge when the panel is widened.
  AddStretch(columns);
  columns->addLayout(right);
  groupLayout->addLayout(columns);

  // Everything in the group but the task-event list is in the normal weight.
  QFont const normal = WithWeight(bold, QFont::Normal);
  // Runs after all the widgets of the group have been made, since a widget added later would keep
  // the inherited bold. Direct children are enough: the parts inside a combined widget, such as a
  // time editor, inherit the font from it. Layouts aren't widgets and are passed over by the
  // search.
  for (QWidget* const child : mWhenGroup->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != mSelectTaskEvent)
      child->setFont(normal);
  ActionSelectorPanelBaseLayout->addWidget(mWhenGroup);
}

// Stacks the recipient, sender and status groups above the area for the message. Recipient and
// sender have the same shape: one choice for a contact of the project or task and one for
// individuals, each with a button that shows what was picked.
void ActionSelectorPanelBase::buildDeliveryPage()
{
  tab = Named(new QWidget(mActionTab), "tab");
  QVBoxLayout* const page = PageLayout(tab);

  mDeliveryContactGroup = Named(new QGroupBox(tab), "mDeliveryContactGroup");
  // With a fixed vertical policy this group and the two after it keep their natural height, so all
  // the spare height of the page goes to the message area.
  mDeliveryContactGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  QVBoxLayout* const recipients = GroupLayout(mDeliveryContactGroup, 6, 0);
  QHBoxLayout* const recipientRow = Row();
  mRadioDeliveryProjectOrTask = Radio(mDeliveryContactGroup, "mRadioDeliveryProjectOrTask");
  // Only the starting state. Its counterpart for individuals isn't exclusive with it, so a derived
  // class must clear this button when the other is chosen; the same holds for the sender pair
  // below.
  mRadioDeliveryProjectOrTask->setChecked(true);
  recipientRow->addWidget(mRadioDeliveryProjectOrTask);
  ActionSelectorDeliveryProjectTaskButton =
    ChoiceButton(mDeliveryContactGroup, "ActionSelectorDeliveryProjectTaskButton");
  recipientRow->addWidget(ActionSelectorDeliveryProjectTaskButton);
  AddGap(recipientRow, 16);
  mRadioDeliveryIndividuals = Radio(mDeliveryContactGroup, "mRadioDeliveryIndividuals");
  recipientRow->addWidget(mRadioDeliveryIndividuals);
  ActionSelectorDeliveryIndividualsButton =
    ChoiceButton(mDeliveryContactGroup, "ActionSelectorDeliveryIndividualsButton");
  recipientRow->addWidget(ActionSelectorDeliveryIndividualsButton);
  AddStretch(recipientRow);
  recipients->addLayout(recipientRow);
  // Only the recipients have this row. The choice is about the kind of address a message goes to,
  // so the sender group has no equivalent.
  QHBoxLayout* const sendViaRow = Row();
  mSendViaText = Named(new QLabel(mDeliveryContactGroup), "mSendViaText");
  sendViaRow->addWidget(mSendViaText);
  mSendViaCombo = Named(new QComboBox(mDeliveryContactGroup), "mSendViaCombo");
  sendViaRow->addWidget(mSendViaCombo);
  AddStretch(sendViaRow);
  recipients->addLayout(sendViaRow);
  page->addWidget(mDeliveryContactGroup);

  mDeliveryContactSenderGroup = Named(new QGroupBox(tab), "mDeliveryContactSenderGroup");
  mDeliveryContactSenderGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  QVBoxLayout* const senders = GroupLayout(mDeliveryContactSenderGroup, 6, 0);
  QHBoxLayout* const senderRow = Row();
  mRadioDeliveryProjectOrTaskSender = Radio(mDeliveryContactSenderGroup, "mRadioDeliveryProjectOrTaskSender");
  mRadioDeliveryProjectOrTaskSender->setChecked(true);
  senderRow->addWidget(mRadioDeliveryProjectOrTaskSender);
  mActionSelectorDeliveryProjectTaskSenderButton =
    ChoiceButton(mDeliveryContactSenderGroup, "mActionSelectorDeliveryProjectTaskSenderButton");
  senderRow->addWidget(mActionSelectorDeliveryProjectTaskSenderButton);
  AddGap(senderRow, 16);
  mRadioDeliveryIndividualsSender = Radio(mDeliveryContactSenderGroup, "mRadioDeliveryIndividualsSender");
  senderRow->addWidget(mRadioDeliveryIndividualsSender);
  mActionSelectorDeliveryIndividualsSenderButton =
    ChoiceButton(mDeliveryContactSenderGroup, "mActionSelectorDeliveryIndividualsSenderButton");
  senderRow->addWidget(mActionSelectorDeliveryIndividualsSenderButton);
  AddStretch(senderRow);
  senders->addLayout(senderRow);
  page->addWidget(mDeliveryContactSenderGroup);

  // The status buttons keep Qt's exclusion among the buttons of one parent.
  mDeliveryStatusGroup = Named(new QGroupBox(tab), "mDeliveryStatusGroup");
  mDeliveryStatusGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  QVBoxLayout* const statuses = GroupLayout(mDeliveryStatusGroup, 6, 0);
  QHBoxLayout* const statusRow = Row();
  mRadioDeliveryStatusNeither = Named(new QRadioButton(mDeliveryStatusGroup), "mRadioDeliveryStatusNeither");
  mRadioDeliveryStatusNeither->setChecked(true);
  // At the start the Tab key stops only at the checked button of the three, while the two others
  // take the focus by a click. That way the keyboard enters the set at its current choice.
  mRadioDeliveryStatusNeither->setFocusPolicy(Qt::TabFocus);
  statusRow->addWidget(mRadioDeliveryStatusNeither);
  AddGap(statusRow, 15);
  mRadioDeliveryStatusUponCompletion =
    Named(new QRadioButton(mDeliveryStatusGroup), "mRadioDeliveryStatusUponCompletion");
  mRadioDeliveryStatusUponCompletion->setFocusPolicy(Qt::ClickFocus);
  statusRow->addWidget(mRadioDeliveryStatusUponCompletion);
  AddGap(statusRow, 15);
  mRadioDeliveryStatusCloseImmediately =
    Named(new QRadioButton(mDeliveryStatusGroup), "mRadioDeliveryStatusCloseImmediately");
  mRadioDeliveryStatusCloseImmediately->setFocusPolicy(Qt::ClickFocus);
  statusRow->addWidget(mRadioDeliveryStatusCloseImmediately);
  AddStretch(statusRow);
  statuses->addLayout(statusRow);
  page->addWidget(mDeliveryStatusGroup);

  // Remains an empty frame in this class. It is the only part of the page that grows with the
  // panel, so whatever a derived class shows in its place gets the height left over by the three
  // groups.
  mOutgoingMessage = Placeholder(tab, "mOutgoingMessage");
  page->addWidget(mOutgoingMessage);
  // The tab gets an empty label for now; languageChange() finds it by its page and sets the text.
  // Adding this first page also makes it the current one.
  mActionTab->addTab(tab, QString());
}

// Puts the project templates on the left and the choice of the new project's primary contact on
// the right. The three contact buttons start unchecked and independent of each other, and both
// lists start without rows; selecting and filling are left to a derived class.
void ActionSelectorPanelBase::buildStartProjectPage()
{
  tab_2 = Named(new QWidget(mActionTab), "tab_2");
  QVBoxLayout* const page = PageLayout(tab_2);
  mStartProjectGroup = Named(new QGroupBox(tab_2), "mStartProjectGroup");
  auto* const columns = new QHBoxLayout(mStartProjectGroup);
  columns->setContentsMargins(11, 11, 11, 11);
  columns->setSpacing(6);

  QVBoxLayout* const left = Column(0, 6);
  mProjectSubProjectOf = Named(new QCheckBox(mStartProjectGroup), "mProjectSubProjectOf");
  left->addWidget(mProjectSubProjectOf);
  mProjectTemplatesList = new TemplateListView(mStartProjectGroup, "mProjectTemplatesList");
  // The column has to be created here, because languageChange() later renames column 0 instead of
  // adding one. The department list further down follows the same rule.
  mProjectTemplatesList->addColumn(tr("Project Templates"));
  mProjectTemplatesList->setResizeMode(LegacyListView::LastColumn);
  mProjectTemplatesList->setRootIsDecorated(true);
  mProjectTemplatesList->setShowSortIndicator(true);
  left->addWidget(mProjectTemplatesList);
  columns->addLayout(left);

  QVBoxLayout* const right = Column(0, 6);
  mCloseAfterProjectStart = Named(new QCheckBox(mStartProjectGroup), "mCloseAfterProjectStart");
  right->addWidget(mCloseAfterProjectStart);
  mSelectPrimaryContactGroup = Named(new QGroupBox(mStartProjectGroup), "mSelectPrimaryContactGroup");
  QVBoxLayout* const contacts = GroupLayout(mSelectPrimaryContactGroup, 11, 6);
  mSelectSameAsThisProject = Radio(mSelectPrimaryContactGroup, "mSelectSameAsThisProject");
  contacts->addWidget(mSelectSameAsThisProject);
  QHBoxLayout* const individualRow = Row();
  mSelectAnIndividual = Radio(mSelectPrimaryContactGroup, "mSelectAnIndividual");
  individualRow->addWidget(mSelectAnIndividual);
  AddStretch(individualRow);
  mSelectAnIndividualButton = RowButton(mSelectPrimaryContactGroup, "mSelectAnIndividualButton", "redCheck.png");
  individualRow->addWidget(mSelectAnIndividualButton);
  contacts->addLayout(individualRow);
  QHBoxLayout* const chosenRow = Row();
  AddGap(chosenRow, 20);
  mSelectIndividualText = Named(new QLineEdit(mSelectPrimaryContactGroup), "mSelectIndividualText");
  // The field only displays the individual picked through the button above it, so it is disabled
  // and the user can't type a name that was never selected.
  mSelectIndividualText->setEnabled(false);
  chosenRow->addWidget(mSelectIndividualText);
  contacts->addLayout(chosenRow);
  mSelectDepartmentGroup = Radio(mSelectPrimaryContactGroup, "mSelectDepartmentGroup");
  contacts->addWidget(mSelectDepartmentGroup);
  mDepartmentGroupList = new GroupListView(mSelectPrimaryContactGroup, "mDepartmentGroupList");
  mDepartmentGroupList->addColumn(tr("Departments and Groups"));
  mDepartmentGroupList->setResizeMode(LegacyListView::LastColumn);
  mDepartmentGroupList->setRootIsDecorated(true);
  contacts->addWidget(mDepartmentGroupList);
  right->addWidget(mSelectPrimaryContactGroup);
  columns->addLayout(right);

  page->addWidget(mStartProjectGroup);
  mActionTab->addTab(tab_2, QString());
}

// Offers two ways to open something, launching a data file or running an application, each with a
// path field and a browse button, and below them the command line with its editing buttons. The
// two radio buttons share the page as parent but, being made by Radio(), don't exclude each other.
void ActionSelectorPanelBase::buildOpenFilePage()
{
  tab_3 = Named(new QWidget(mActionTab), "tab_3");
  QVBoxLayout* const page = PageLayout(tab_3);

  QHBoxLayout* const launchRow = Row();
  mRadioOpenLaunchDataFile = Radio(tab_3, "mRadioOpenLaunchDataFile");
  mRadioOpenLaunchDataFile->setChecked(true);
  launchRow->addWidget(mRadioOpenLaunchDataFile);
  // The preferred width of 270 holds the check box well away from the radio button at the normal
  // size. As the spacer can shrink, it doesn't force the page to be that wide.
  AddStretch(launchRow, 270);
  mCloseAfterFileLaunch = Named(new QCheckBox(tab_3), "mCloseAfterFileLaunch");
  launchRow->addWidget(mCloseAfterFileLaunch);
  page->addLayout(launchRow);

  QHBoxLayout* const dataFileRow = Row();
  AddGap(dataFileRow, 20);
  mOpenLaunchDataFile = Named(new QLineEdit(tab_3), "mOpenLaunchDataFile");
  // Both path fields and both browse buttons start disabled, even the pair of the radio button
  // that is checked above. No code in this class enables them, so a derived class must set their
  // state to match the chosen button, also when the panel is first shown.
  mOpenLaunchDataFile->setEnabled(false);
  mOpenLaunchDataFile->setMinimumWidth(300);
  dataFileRow->addWidget(mOpenLaunchDataFile);
  ActionOpenBrowseDataFile = RowButton(tab_3, "ActionOpenBrowseDataFile", "details.png");
  ActionOpenBrowseDataFile->setEnabled(false);
  dataFileRow->addWidget(ActionOpenBrowseDataFile);
  page->addLayout(dataFileRow);

  mRadioOpenRunApp = Radio(tab_3, "mRadioOpenRunApp");
  page->addWidget(mRadioOpenRunApp);

  QHBoxLayout* const appRow = Row();
  AddGap(appRow, 20);
  mOpenRunApp = Named(new QLineEdit(tab_3), "mOpenRunApp");
  mOpenRunApp->setEnabled(false);
  mOpenRunApp->setMinimumWidth(300);
  appRow->addWidget(mOpenRunApp);
  ActionOpenBrowseApp = RowButton(tab_3, "ActionOpenBrowseApp", "details.png");
  ActionOpenBrowseApp->setEnabled(false);
  appRow->addWidget(ActionOpenBrowseApp);
  page->addLayout(appRow);

  QHBoxLayout* const editRow = Row();
  TextLabel31_2 = Named(new QLabel(tab_3), "TextLabel31_2");
  editRow->addWidget(TextLabel31_2);
  AddStretch(editRow);
  ActionSelectorOpenCut = RowButton(tab_3, "ActionSelectorOpenCut", "cut.png");
  editRow->addWidget(ActionSelectorOpenCut);
  ActionSelectorOpenCopy = RowButton(tab_3, "ActionSelectorOpenCopy", "copy.png");
  editRow->addWidget(ActionSelectorOpenCopy);
  ActionSelectorOpenPaste = RowButton(tab_3, "ActionSelectorOpenPaste", "paste.png");
  editRow->addWidget(ActionSelectorOpenPaste);
  ActionSelectorOpenInsert = RowButton(tab_3, "ActionSelectorOpenInsert", "insertToken.png");
  editRow->addWidget(ActionSelectorOpenInsert);
  page->addLayout(editRow);

  mCmdLine = new LegacyTextEdit(tab_3, "mCmdLine");
  page->addWidget(mCmdLine);
  mActionTab->addTab(tab_3, QString());
}

// Adds the three pages that need little of their own: a frame for the contact folders, a line of
// text for closing, and an empty group for the task status. They must follow the other builders,
// as they take the page numbers 3, 4 and 5.
void ActionSelectorPanelBase::buildLastPages()
{
  tab_4 = Named(new QWidget(mActionTab), "tab_4");
  QVBoxLayout* const contactPage = PageLayout(tab_4);
  TextLabel1_2 = Named(new QLabel(tab_4), "TextLabel1_2");
  contactPage->addWidget(TextLabel1_2);
  // Left empty here, like the message frame of the delivery page; it takes the height that the
  // label above it doesn't need.
  mDigitalFileFrame = Placeholder(tab_4, "mDigitalFileFrame");
  contactPage->addWidget(mDigitalFileFrame);
  mActionTab->addTab(tab_4, QString());

  tab_5 = Named(new QWidget(mActionTab), "tab_5");
  QVBoxLayout* const closePage = PageLayout(tab_5);
  mCloseText = Named(new QLabel(tab_5), "mCloseText");
  // Starts from the label's current font so that the family is kept, and changes only the weight
  // and the size. The explicit weight overrides the normal one inherited from the tab widget.
  QFont big = WithWeight(mCloseText->font(), QFont::Bold);
  big.setPointSize(12);
  mCloseText->setFont(big);
  closePage->addWidget(mCloseText);
  // Expands downwards rather than sideways, which holds the single line of text at the top of an
  // otherwise empty page.
  closePage->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  mActionTab->addTab(tab_5, QString());

  tab_6 = Named(new QWidget(mActionTab), "tab_6");
  QVBoxLayout* const statusPage = PageLayout(tab_6);
  // This group has no layout and no content here. It holds the place for a status panel that a
  // derived class creates.
  mTaskStatusPanelGroup = Named(new QGroupBox(tab_6), "mTaskStatusPanelGroup");
  statusPage->addWidget(mTaskStatusPanelGroup);
  mActionTab->addTab(tab_6, QString());
}

// Must run exactly once. Qt keeps duplicate connections, so after a second call each click would
// run its slot twice.
void ActionSelectorPanelBase::connectSlots()
{
  using Self = ActionSelectorPanelBase;
  // Shortens the many button connections. The slots are virtual, and a call through a pointer to a
  // virtual member picks the override of the actual object, so connecting the base versions is
  // enough for a derived class. The signal's checked flag is dropped, as the slots take no
  // argument. It is sent for a click but not for setChecked(), so code can set a button without
  // triggering its slot.
  auto const clicked = [this](QAbstractButton* button, void (Self::*slot)()) {
    connect(button, &QAbstractButton::clicked, this, slot);
  };
  clicked(ActionSelectorDeliveryProjectTaskButton, &Self::ActionSelectorDeliveryProjectTaskButtonClicked);
  clicked(mRadioImmediately, &Self::RadioImmediatelyClicked);
  clicked(mRadioOn, &Self::RadioOnClicked);
  clicked(mRadioUponCompletion, &Self::RadioUponCompletionClicked);
  clicked(mRadioDeliveryProjectOrTask, &Self::RadioDeliveryProjectOrTaskClicked);
  clicked(mRadioDeliveryIndividuals, &Self::RadioDeliveryIndividualsClicked);
  clicked(mRadioDeliveryStatusNeither, &Self::RadioDeliveryStatusNeitherClicked);
  clicked(mRadioDeliveryStatusUponCompletion, &Self::RadioDeliveryStatusUponCompletionClicked);
  clicked(mRadioDeliveryStatusCloseImmediately, &Self::RadioDeliveryStatusCloseImmediatelyClicked);
  // The signal carries an index while the slot expects the page, so the lambda translates. The
  // index is -1 when no tab is left, and the page passed on is then null. Unlike a button's click,
  // this signal is also sent when code switches, adds or removes tabs, so an override must expect
  // calls that don't come from the user.
  connect(mActionTab, &QTabWidget::currentChanged, this,
          [this](int index) { ActionTabCurrentChanged(mActionTab->widget(index)); });
  clicked(mRadioOpenLaunchDataFile, &Self::RadioOpenLaunchDataFileClicked);
  clicked(mRadioOpenRunApp, &Self::RadioOpenRunAppClicked);
  clicked(ActionOpenBrowseDataFile, &Self::ActionOpenBrowseDataFileClicked);
  clicked(ActionOpenBrowseApp, &Self::ActionOpenBrowseAppClicked);
  clicked(ActionSelectorOpenCut, &Self::ActionSelectorOpenCutClicked);
  clicked(ActionSelectorOpenCopy, &Self::ActionSelectorOpenCopyClicked);
  clicked(ActionSelectorOpenPaste, &Self::ActionSelectorOpenPasteClicked);
  clicked(ActionSelectorOpenInsert, &Self::ActionSelectorOpenInsertClicked);
  // Sent when the selection changes, whether by the user or by code that edits or selects text. It
  // lets a derived class keep the cut and copy buttons in step with the selection.
  connect(mCmdLine, &QTextEdit::selectionChanged, this, &Self::CmdLineSelectionChanged);
  clicked(mRadioDoubleClicked, &Self::RadioDoubleClickedClicked);
  clicked(mRadioAfterEvery, &Self::RadioAfterEveryClicked);
  // This signal is sent only when the user picks an item, even if it is the one already shown.
  // Filling the list or setting its index in code doesn't trigger it, so code that does so must
  // update dependent widgets itself. The same applies to the unit list below.
  connect(mAfterEveryCombo, &QComboBox::activated, this, &Self::AfterEveryComboActivated);
  connect(mAfterEveryTimeCombo, &QComboBox::activated, this, &Self::AfterEveryTimeComboActivated);
  clicked(ActionSelectorDeliveryIndividualsButton, &Self::ActionSelectorDeliveryIndividualsButtonClicked);
  clicked(mSelectSameAsThisProject, &Self::selectSameAsThisProjectClicked);
  clicked(mSelectAnIndividual, &Self::selectAnIndividualClicked);
  clicked(mSelectDepartmentGroup, &Self::selectDepartmentGroupClicked);
  clicked(mSelectAnIndividualButton, &Self::selectAnIndividualButtonClicked);
  clicked(mRadioUponCriticalError, &Self::RadioButtonUponCriticalErrorClicked);
  clicked(mRadioDeliveryProjectOrTaskSender, &Self::radioDeliveryProjectOrTaskSenderClicked);
  clicked(mRadioDeliveryIndividualsSender, &Self::radioDeliveryIndividualsSenderClicked);
  clicked(mActionSelectorDeliveryProjectTaskSenderButton, &Self::actionSelectorDeliveryProjectTaskSenderButtonClicked);
  clicked(mActionSelectorDeliveryIndividualsSenderButton, &Self::actionSelectorDeliveryIndivSenderButtonClicked);
}

// Sets the visible texts and the help texts in the current language, and some starting values with
// them. A later call therefore also puts the count back to 1, the contact buttons to "No
// Selection" and the refilled lists to their first item, so a panel that already shows an action
// has to be loaded again afterwards.
void ActionSelectorPanelBase::languageChange()
{
  setWindowTitle(tr("ActionSelectorPanelBase"));
  setWhatsThis(tr("Select the desired time increment.\n\n\nThen select the action to perform at that time on one "
                  "of the six tabs below."));

  mWhenGroup->setTitle(tr("When do you want to perform this action?"));
  mRadioImmediately->setText(tr("Upon Initial Assignment"));
  mRadioImmediately->setWhatsThis(
    tr("Click here to perform the action upon assignment - A project's action will perform as soon as the project "
       "has been started.\n\nA task's action will perform as soon as the task has been assigned."));
  // Deliberately without a label: the list right beside the button reads "After" or "Every" and
  // serves as its text.
  mRadioAfterEvery->setText(QString());
  mRadioAfterEvery->setWhatsThis(
    tr("Click here to perfom the action after a specified period of time or at every specified period of time."
       "\n\nChoose \"After\" or \"Every\", the number and the increment in the fields beside it."));
  // Clearing first keeps a repeated call from adding the items twice. The order counts, because
  // the slot receives the index and not the word: 0 is "After" and 1 is "Every". Comparing the
  // text instead would break in a translated interface.
  mAfterEveryCombo->clear();
  mAfterEveryCombo->addItem(tr("After"));
  mAfterEveryCombo->addItem(tr("Every"));
  mAfterEveryCombo->setWhatsThis(
    tr("Select either \"after\" or \"every\" in this field.\n\n\"After\" performs the action once, when the time "
       "has passed; \"Every\" performs it again each time."));
  // A starting value rather than a translation in the usual sense: it gives the count field a
  // number before an action is loaded.
  mAfterEveryEdit->setText(tr("1"));
  mAfterEveryEdit->setWhatsThis(tr("Enter the desired length of time in numbers then select the desired increment "
                                   "in the next field."));
  mAfterEveryTimeCombo->setWhatsThis(tr("Select the desired increment of time.\n\nMinutes, hours, days, weeks, "
                                        "months or years."));
  TextLabel4->setText(tr("at"));
  mEveryTimeEdit->setWhatsThis(tr("Enter the time of day for the time interval selected in the previous field that "
                                  "you want this action to be performed."));
  mRadioOn->setText(tr("On"));
  mRadioOn->setWhatsThis(tr("Click here to perform the action at a specified time.\n\nEnter the date and the time "
                            "of day in the fields beside it."));
  mOnDateEdit->setWhatsThis(tr("Enter the date that this action is to be performed."));
  TextLabel4_2->setText(tr("at"));
  mOnTimeEdit->setWhatsThis(tr("Enter the time of day, on the date specified in the previous field, that you want "
                               "this action to be performed."));
  mRadioUponCompletion->setText(tr("Upon Completion (Close-Time)"));
  mRadioUponCompletion->setWhatsThis(
    tr("Click here to perform the action at close-time--when the task/project creation has been completed."));
  mRadioDoubleClicked->setText(tr("When Task is:"));
  mRadioDoubleClicked->setWhatsThis(
    tr("Click here to perform the action when the selected state of the task occurs. "));
  mSelectTaskEvent->setWhatsThis(tr("Select which event should trigger the launch of the task's action."));
  mRadioUponCriticalError->setText(tr("Upon Critical Error"));
  mRadioUponCriticalError->setWhatsThis(
    tr("Click here to perform the action if the task/project has performed a critical error."));

  GroupBox136->setTitle(
    tr("What action do you want to perform?  Select an action from only one of the six tabs below."));
  mActionTab->setWhatsThis(tr("Use this screen to designate that the action to be performed on the current "
                              "task/project is to <b>close</b> that task or project."));

  // The recipient and sender groups ask the same kind of question, so their help texts are held
  // once and assigned to both. A change to one of these strings shows up in both groups.
  QString const recipientHelp =
    tr("Refer to the context-sensitive help for the individual fields for information on selecting a recipient.");
  QString const projectOrTaskHelp =
    tr("Click here to designate a contact individual for a task or project from a  \"Contacts\" folder included on "
       "the  \"Related Files\" screen.\n\nThe individual is chosen with the button beside it.");
  QString const projectOrTaskButtonHelp =
    tr("Click here to access a list of \"Contact\" folders that are displayed on the \"Related Files\" screen."
       "\n\nSelect the folder of the contact individual.");
  QString const individualsHelp =
    tr("Click here to designate a contact individual for a task or project from those individuals listed in "
       "RuzizorEdezivu.\n\nThe individual is chosen with the button beside it.");
  QString const individualsButtonHelp =
    tr("Click here to access the RuzizorEdezivu screen.\n\nSelect the contact individual from that list.");
  // Shared by the four contact buttons, so they look alike as long as nobody has been picked. It
  // is translated, which makes it unsuitable as a marker to compare against in code.
  QString const noSelection = tr("No Selection");

  mDeliveryContactGroup->setTitle(tr("Select Recipient(s)"));
  mDeliveryContactGroup->setWhatsThis(recipientHelp);
  mRadioDeliveryProjectOrTask->setText(tr("Project/Task's "));
  mRadioDeliveryProjectOrTask->setWhatsThis(projectOrTaskHelp);
  ActionSelectorDeliveryProjectTaskButton->setText(noSelection);
  ActionSelectorDeliveryProjectTaskButton->setWhatsThis(projectOrTaskButtonHelp);
  mRadioDeliveryIndividuals->setText(tr("Individual(s)"));
  mRadioDeliveryIndividuals->setWhatsThis(individualsHelp);
  ActionSelectorDeliveryIndividualsButton->setText(noSelection);
  ActionSelectorDeliveryIndividualsButton->setWhatsThis(individualsButtonHelp);
  mSendViaText->setText(tr("Send via:"));
  // As with the After/Every list, clearing prevents duplicates and leaves the first item,
  // "Preferred Email", selected. The positions 0 to 3 are the only thing that tells the items
  // apart, since no extra data is stored with them, so new items belong at the end.
  mSendViaCombo->clear();
  mSendViaCombo->addItem(tr("Preferred Email"));
  mSendViaCombo->addItem(tr("Home Email"));
  mSendViaCombo->addItem(tr("Work Email"));
  mSendViaCombo->addItem(tr("Text Message Email"));

  mDeliveryContactSenderGroup->setTitle(tr("Select Sender"));
  mDeliveryContactSenderGroup->setWhatsThis(recipientHelp);
  mRadioDeliveryProjectOrTaskSender->setText(tr("Project/Task's "));
  mRadioDeliveryProjectOrTaskSender->setWhatsThis(projectOrTaskHelp);
  mActionSelectorDeliveryProjectTaskSenderButton->setText(noSelection);
  mActionSelectorDeliveryProjectTaskSenderButton->setWhatsThis(projectOrTaskButtonHelp);
  mRadioDeliveryIndividualsSender->setText(tr("Individual"));
  mRadioDeliveryIndividualsSender->setWhatsThis(individualsHelp);
  mActionSelectorDeliveryIndividualsSenderButton->setText(noSelection);
  mActionSelectorDeliveryIndividualsSenderButton->setWhatsThis(individualsButtonHelp);

  mDeliveryStatusGroup->setTitle(tr("Status Options"));
  mDeliveryStatusGroup->setWhatsThis(
    tr("Refer to the context-sensitive help for the individual fields for information on status options."));
  mRadioDeliveryStatusNeither->setText(tr("Neither"));
  mRadioDeliveryStatusNeither->setWhatsThis(
    tr("Click here to have  the task status unaffected by the outgoing  message (delivery)."));
  mRadioDeliveryStatusUponCompletion->setText(tr("Close task upon completion of form"));
  mRadioDeliveryStatusUponCompletion->setWhatsThis(
    tr("Click here to designate that the status of this task is to be set to closed immediately after the "
       "completion and submission of the outgoing form by the recipient of that form.\n\n\nThe delivery must hold "
       "a form for this choice."));
  mRadioDeliveryStatusCloseImmediately->setText(tr("Close task immediately after delivery"));
  mRadioDeliveryStatusCloseImmediately->setWhatsThis(
    tr("Click here to designate that the status of this task is to be set to closed immediately after the outgoing "
       " message (delivery) has been delivered to the recipient.\n\n\nNo answer of the recipient is awaited."));

  mStartProjectGroup->setTitle(tr("Initiate New Project"));
  mStartProjectGroup->setWhatsThis(tr("Refer to the context-sensitive help for the individual fields for "
                                      "information on Initiating a New Project as an Action."));
  mProjectSubProjectOf->setText(tr("Create as sub-project"));
  mProjectSubProjectOf->setWhatsThis(
    tr("Click here to make the project that is to be created as an action, a sub-project of the current project."
       "\n\nLeave it clear to create an independent project."));
  // Renames the column that buildStartProjectPage() created; adding one here instead would give
  // the list another column at each call.
  mProjectTemplatesList->setColumnText(0, tr("Project Templates"));
  mProjectTemplatesList->setWhatsThis(
    tr("This field displays the list of existing project templates that are available for use in creating new "
       "projects.\n\nSelect the template of the project to be started."));
  mCloseAfterProjectStart->setText(tr("Close task once project has been started"));
  mSelectPrimaryContactGroup->setTitle(tr("Select primary contact(s)"));
  mSelectSameAsThisProject->setText(tr("Same as this project"));
  mSelectSameAsThisProject->setWhatsThis(
    tr("Click here to make the Primary contact of the new project or sub-project the same as the Primary contact of "
       "the current project."));
  mSelectAnIndividual->setText(tr("Select an individual"));
  mSelectAnIndividual->setWhatsThis(
    tr("Click here to designate a Primary contact for the new project or sub-project from those individuals listed "
       "in RuzizorEdezivu.\n\nThe individual is chosen with the Select button."));
  mSelectAnIndividualButton->setText(tr("Select"));
  mSelectAnIndividualButton->setWhatsThis(
    tr("Click here to access the RuzizorEdezivu screen. Select the contact from that list."));
  mSelectIndividualText->setWhatsThis(
    tr("This field is read only and displays the contact individual that has selected from the RuzizorEdezivu "
       "screen.\n\nUse the Select button to change it."));
  mSelectDepartmentGroup->setText(tr("Select department/group:"));
  mSelectDepartmentGroup->setWhatsThis(
    tr("Click here to designate that the new project or sub-project should be created for all members of a specific "
       "department or group, and that each member will be the Primary contact of his or her project.\n\nSelect the "
       "department or group in the list below."));
  mDepartmentGroupList->setColumnText(0, tr("Departments and Groups"));
  mDepartmentGroupList->setWhatsThis(
    tr("This field displays the departments and groups that are currently established for your workforce."));

  mRadioOpenLaunchDataFile->setText(tr("Launch the specified data file:"));
  mRadioOpenLaunchDataFile->setWhatsThis(
    tr("Click here to designate that a specified data file will be opened (launched) on the computer of the "
       "individual to whom the task is assigned.\n\nThe file opens in the application registered for its type."));
  mCloseAfterFileLaunch->setText(tr("Close task once file/application has been launched"));
  mOpenLaunchDataFile->setWhatsThis(tr("This field is active if \"Launch the specified data file\" has been "
                                       "selected above.\n\nEnter the file or browse for it."));
  ActionOpenBrowseDataFile->setText(tr("Browse..."));
  ActionOpenBrowseDataFile->setWhatsThis(tr("Click here to Browse for the specific data file."));
  mRadioOpenRunApp->setText(tr("Run the specified application:"));
  mRadioOpenRunApp->setWhatsThis(
    tr("Click here to designate that upon completion of this task or project a specified application will be opened "
       "(launched) on the \"assigned to\" individual's computer.\n\nCommand line parameters may be given below."));
  mOpenRunApp->setWhatsThis(tr("This field is active if \"Run the specified application\" has been selected above."
                               "\n\nEnter the application or browse for it."));
  ActionOpenBrowseApp->setText(tr("Browse..."));
  ActionOpenBrowseApp->setWhatsThis(tr("Click here to Browse for the specific application."));
  TextLabel31_2->setText(tr("Command Line Parameters:"));
  TextLabel31_2->setWhatsThis(tr("Enter any command line parameters to be used when opening the application that is "
                                 "specified above.\n\nInput in this field is optional."));
  ActionSelectorOpenCut->setText(tr("&Cut"));
  ActionSelectorOpenCut->setWhatsThis(tr("Click here to cut a portion of the text message that is displayed in the "
                                         "field below and place it on the clipboard."));
  ActionSelectorOpenCopy->setText(tr("&Copy"));
  ActionSelectorOpenCopy->setWhatsThis(tr("Click here to copy text from the messge that is displayed in the message "
                                          "field below and place it on the clipboard."));
  ActionSelectorOpenPaste->setText(tr("&Paste"));
  ActionSelectorOpenPaste->setWhatsThis(tr("Click here to paste text from the clipboard to the message field below."));
  ActionSelectorOpenInsert->setText(tr("&Insert..."));
  ActionSelectorOpenInsert->setWhatsThis(tr("Click here to insert a token (keyword) in the message field below."
                                            "\n\nThe token is replaced by its value when the action runs."));
  mCmdLine->setWhatsThis(tr("Enter any command line parameters to be used when opening the application that is "
                            "specified above.  Input in this field is optional."));

  TextLabel1_2->setText(
    tr("Select the contact for which the user should assign an individual or indviduals to:"));
  TextLabel1_2->setWhatsThis(tr("Enter the subject of the message in the next field."));
  mCloseText->setText(tr("Close the Project at the time specified above."));
  mTaskStatusPanelGroup->setTitle(tr("Will be replaced with TaskStatusPanel"));

  // Looks each page up by its widget instead of using a fixed number. The labels stay on the right
  // tabs even after a derived class has removed some: with the first page gone, the second is
  // found at index 0. For a removed page the lookup gives -1, and Qt ignores that call.
  mActionTab->setTabText(mActionTab->indexOf(tab), tr("Delivery"));
  mActionTab->setTabText(mActionTab->indexOf(tab_2), tr("Start Project"));
  mActionTab->setTabText(mActionTab->indexOf(tab_3), tr("Open File/Application"));
  mActionTab->setTabText(mActionTab->indexOf(tab_4), tr("Select Contact"));
  mActionTab->setTabText(mActionTab->indexOf(tab_5), tr("Close Project"));
  mActionTab->setTabText(mActionTab->indexOf(tab_6), tr("Change Status/Transfer Task"));
}

// The empty bodies let this form be created and shown on its own, and let a derived class override
// only the slots it cares about. An override must match name and parameters exactly, otherwise the
// connection keeps calling the empty version; marking it override makes the compiler check this.
void ActionSelectorPanelBase::ActionSelector_destroyed(QObject*) {}
void ActionSelectorPanelBase::ActionSelectorDeliveryProjectTaskButtonClicked() {}
void ActionSelectorPanelBase::ActionSelectorCancelClicked() {}
void ActionSelectorPanelBase::ActionSelectorHelpClicked() {}
void ActionSelectorPanelBase::ActionSelectorOkClicked() {}
void ActionSelectorPanelBase::RadioImmediatelyClicked() {}
void ActionSelectorPanelBase::RadioOnClicked() {}
void ActionSelectorPanelBase::RadioUponCompletionClicked() {}
void ActionSelectorPanelBase::RadioDeliveryAtRunTimeClicked() {}
void ActionSelectorPanelBase::RadioDeliveryProjectOrTaskClicked() {}
void ActionSelectorPanelBase::RadioDeliveryIndividualsClicked() {}
void ActionSelectorPanelBase::RadioDeliveryStatusNeitherClicked() {}
void ActionSelectorPanelBase::RadioDeliveryStatusUponCompletionClicked() {}
void ActionSelectorPanelBase::RadioDeliveryStatusCloseImmediatelyClicked() {}
void ActionSelectorPanelBase::ActionTabCurrentChanged(QWidget*) {}
void ActionSelectorPanelBase::RadioOpenLaunchDataFileClicked() {}
void ActionSelectorPanelBase::RadioOpenRunAppClicked() {}
void ActionSelectorPanelBase::ActionOpenBrowseDataFileClicked() {}
void ActionSelectorPanelBase::ActionOpenBrowseAppClicked() {}
void ActionSelectorPanelBase::ActionSelectorOpenCutClicked() {}
void ActionSelectorPanelBase::ActionSelectorOpenCopyClicked() {}
void ActionSelectorPanelBase::ActionSelectorOpenPasteClicked() {}
void ActionSelectorPanelBase::ActionSelectorOpenInsertClicked() {}
void ActionSelectorPanelBase::CmdLineSelectionChanged() {}
void ActionSelectorPanelBase::RadioDoubleClickedClicked() {}
void ActionSelectorPanelBase::RadioAfterEveryClicked() {}
void ActionSelectorPanelBase::removeAttachments() {}
void ActionSelectorPanelBase::AfterEveryComboActivated(int) {}
void ActionSelectorPanelBase::AfterEveryTimeComboActivated(int) {}
void ActionSelectorPanelBase::ActionSelectorDeliveryIndividualsButtonClicked() {}
void ActionSelectorPanelBase::selectSameAsThisProjectClicked() {}
void ActionSelectorPanelBase::selectAnIndividualClicked() {}
void ActionSelectorPanelBase::selectDepartmentGroupClicked() {}
void ActionSelectorPanelBase::selectAnIndividualButtonClicked() {}
void ActionSelectorPanelBase::ActionDeliveryMessageSelectionChanged() {}
void ActionSelectorPanelBase::RadioButtonUponCriticalErrorClicked() {}
void ActionSelectorPanelBase::radioDeliveryProjectOrTaskSenderClicked() {}
void ActionSelectorPanelBase::radioDeliveryIndividualsSenderClicked() {}
void ActionSelectorPanelBase::actionSelectorDeliveryProjectTaskSenderButtonClicked() {}
void ActionSelectorPanelBase::actionSelectorDeliveryIndivSenderButtonClicked() {}
