/*
 * Builds the drawing by hand: small helpers create a picture, label, heading, line or list on the
 * tab, and the constructor gives each one its rectangle in the tab's coordinates. Only the
 * document and inbox columns use layouts, each inside a holder widget with a fixed rectangle. The
 * constructor then derives the tab's minimum size from what was placed, adds the tab and calls
 * languageChange for the texts. Moving one element means checking its neighbours, since the lines
 * and arrows meet the icons by their numbers alone.
 */
#include "assistants/collaboration/pages/GeneralSummaryPanelBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/LegacyListBox.h"
#include "controls/OutsideText.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

QColor const kYellow(255, 244, 123);
QColor const kListBackground(255, 255, 174);
QColor const kLineColour(85, 0, 255);

// Changes one role in a copy of the widget's palette and sets the copy, so roles set earlier
// survive: placedHeading calls it twice, and the second call for the background keeps the red text
// of the first.
void setColour(QWidget* widget, QPalette::ColorRole role, QColor const& colour)
{
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

// A picture stretched over its rectangle.
QLabel* placedPicture(QWidget* tab, char const* name, char const* picture, QRect const& place)
{
  QLabel* const label = makePictureLabel(tab, name, QString::fromLatin1(picture));
  // Without scaling, a picture of another size than its rectangle would be cut off or leave a gap.
  label->setScaledContents(true);
  label->setGeometry(place);
  return label;
}

// The label stays empty here; languageChange gives it its text.
QLabel* placedLabel(QWidget* tab, char const* name, QRect const& place)
{
  auto* const label = new QLabel(tab);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  return label;
}

// A heading in red on the tab's yellow.
QLabel* placedHeading(QWidget* tab, char const* name, QRect const& place)
{
  QLabel* const label = placedLabel(tab, name, place);
  // A label does not paint its own background by default, so the Window colour set below would not
  // show without this.
  label->setAutoFillBackground(true);
  setColour(label, QPalette::WindowText, QColor(255, 0, 0));
  setColour(label, QPalette::Window, kYellow);
  return label;
}

// For a line shape the rectangle is only the room around the stroke, which runs along its middle:
// a VLine of width 4 in a rectangle at x 217 and 20 wide is drawn around x 227.
QFrame* placedLine(QWidget* tab, char const* name, QFrame::Shape shape, int width, QRect const& place)
{
  auto* const line = new QFrame(tab);
  line->setObjectName(QString::fromLatin1(name));
  line->setFrameShape(shape);
  // A plain frame is drawn in the WindowText colour without shading, which is why the line colour
  // is set on that role.
  line->setFrameShadow(QFrame::Plain);
  line->setLineWidth(width);
  setColour(line, QPalette::WindowText, kLineColour);
  line->setGeometry(place);
  return line;
}

// A column layout on a plain holder widget at its rectangle, both named after the layout.
QVBoxLayout* placedColumn(QWidget* tab, char const* name, QRect const& place)
{
  // The tab has no layout of its own, so the column needs a holder to manage. Widgets for the
  // column take the holder as parent, which callers get through the layout's parentWidget().
  auto* const holder = new QWidget(tab);
  holder->setObjectName(QString::fromLatin1(name));
  holder->setGeometry(place);
  auto* const column = new QVBoxLayout(holder);
  column->setObjectName(QString::fromLatin1(name));
  // The margins come out of the given rectangle: the 238 by 100 of layout8 leave 216 by 78 for its
  // contents.
  column->setContentsMargins(11, 11, 11, 11);
  column->setSpacing(6);
  return column;
}

LegacyListBox* makeList(QWidget* parent, char const* name)
{
  auto* const list = new LegacyListBox(parent, name);
  // Item views paint the area behind their rows with Base, not with Window.
  setColour(list, QPalette::Base, kListBackground);
  return list;
}

} // namespace

GeneralSummaryPanelBase::GeneralSummaryPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("GeneralSummaryPanelBase"));
  GeneralSummaryPanelBaseLayout = new QGridLayout(this);
  GeneralSummaryPanelBaseLayout->setObjectName("GeneralSummaryPanelBaseLayout");
  GeneralSummaryPanelBaseLayout->setContentsMargins(11, 11, 11, 11);
  GeneralSummaryPanelBaseLayout->setSpacing(6);

  mSummaryTab = new QTabWidget(this);
  mSummaryTab->setObjectName("mSummaryTab");
  mSummaryTab->setTabShape(QTabWidget::Rounded);
  mSummaryTab->setAutoFillBackground(true);
  setColour(mSummaryTab, QPalette::Window, kYellow);
  tab = new QWidget(mSummaryTab);
  tab->setObjectName("tab");
  // The drawing's rectangles hold their texts at the measured size in a narrow face.
  QFont drawingFont = measuredFont(tab->font());
  drawingFont.setStretch(QFont::Condensed);
  // Child widgets inherit the font of their parent, so setting it on the tab reaches the labels
  // and lists placed below.
  tab->setFont(drawingFont);

  textLabel2 = placedHeading(tab, "textLabel2", QRect(180, 0, 110, 16));
  pixmapLabel1 = placedPicture(tab, "pixmapLabel1", "wizard24.png", QRect(218, 17, 24, 24));
  textLabel2_2 = placedHeading(tab, "textLabel2_2", QRect(170, 40, 120, 16));
  line1 = placedLine(tab, "line1", QFrame::VLine, 4, QRect(217, 56, 20, 15));

  layout8 = placedColumn(tab, "layout8", QRect(350, 60, 238, 100));
  // The holder made by placedColumn, used as parent so that these widgets move with the column and
  // are clipped to it.
  QWidget* const documents = layout8->parentWidget();
  layout567 = new QHBoxLayout();
  layout567->setObjectName("layout567");
  layout567->setSpacing(6);
  pixmapLabel1_2_2 = makePictureLabel(documents, "pixmapLabel1_2_2", QStringLiteral("insertForm24.png"));
  pixmapLabel1_2_2->setScaledContents(true);
  layout567->addWidget(pixmapLabel1_2_2);
  textLabel1 = new QLabel(documents);
  textLabel1->setObjectName("textLabel1");
  layout567->addWidget(textLabel1);
  // The expanding spacer takes the spare width of the row and so keeps the icon and its label at
  // the left.
  layout567->addItem(new QSpacerItem(98, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  // layout567 was created without a parent; from here on layout8 owns it. Added first, it forms
  // the row above listBox1.
  layout8->addLayout(layout567);
  listBox1 = makeList(documents, "listBox1");
  layout8->addWidget(listBox1);

  // Runs from x 257 to 357 and ends inside the 11 pixel margin of the document column, which
  // starts at x 350 and has its contents from x 361.
  line4 = placedLine(tab, "line4", QFrame::HLine, 5, QRect(257, 67, 100, 20));
  pixmapLabel1_2 = placedPicture(tab, "pixmapLabel1_2", "mainfolder_open24.png", QRect(220, 70, 24, 24));
  // The arrow head covers x 250 to 260 and so overlaps the start of line4 at x 257. Both have
  // their middle at about y 77, so they look like one arrow pointing at the folder.
  pixmapLabel1_3_3_4 = placedPicture(tab, "pixmapLabel1_3_3_4", "blueArrowHoriz.png", QRect(250, 70, 10, 15));
  line1_4 = placedLine(tab, "line1_4", QFrame::VLine, 4, QRect(217, 96, 20, 15));
  pixmapLabel1_3_3 = placedPicture(tab, "pixmapLabel1_3_3", "availableTask24.png", QRect(130, 110, 24, 24));
  textLabel1_2 = placedLabel(tab, "textLabel1_2", QRect(180, 110, 105, 16));
  line1_3 = placedLine(tab, "line1_3", QFrame::VLine, 4, QRect(217, 126, 20, 15));

  layout561 = placedColumn(tab, "layout561", QRect(120, 130, 220, 77));
  QWidget* const inbox = layout561->parentWidget();
  textLabel2_3 = new QLabel(inbox);
  textLabel2_3->setObjectName("textLabel2_3");
  layout561->addWidget(textLabel2_3);
  listBox2 = makeList(inbox, "listBox2");
  layout561->addWidget(listBox2);

  // Siblings created later lie on top, so this line is painted over the inbox column, whose
  // rectangle it overlaps.
  line1_2 = placedLine(tab, "line1_2", QFrame::VLine, 4, QRect(220, 130, 20, 16));
  pixmapLabel1_2_3 = placedPicture(tab, "pixmapLabel1_2_3", "transferTask24.png", QRect(400, 160, 24, 24));
  pixmapLabel1_3_3_3 = placedPicture(tab, "pixmapLabel1_3_3_3", "sendEmail24.png", QRect(60, 163, 24, 24));
  line4_2_2 = placedLine(tab, "line4_2_2", QFrame::HLine, 5, QRect(67, 167, 60, 20));
  line4_2 = placedLine(tab, "line4_2", QFrame::HLine, 5, QRect(337, 167, 60, 20));
  textLabel1_3 = placedLabel(tab, "textLabel1_3", QRect(397, 185, 70, 16));
  textLabel2_4 = placedLabel(tab, "textLabel2_4", QRect(48, 187, 69, 16));
  pixmapLabel1_3_3_2_2_2_2_2 = placedPicture(tab, "pixmapLabel1_3_3_2_2_2_2_2", "group32.png", QRect(0, 190, 32, 32));
  pixmapLabel1_3_3_2_2_2_2 = placedPicture(tab, "pixmapLabel1_3_3_2_2_2_2", "group32.png", QRect(520, 190, 32, 32));
  line1_4_2_2 = placedLine(tab, "line1_4_2_2", QFrame::VLine, 5, QRect(67, 200, 20, 27));
  line1_4_2 = placedLine(tab, "line1_4_2", QFrame::VLine, 5, QRect(417, 200, 20, 27));
  textLabel2_2_3 = placedHeading(tab, "textLabel2_2_3", QRect(170, 210, 140, 16));
  pixmapLabel1_3_3_2_2 =
    placedPicture(tab, "pixmapLabel1_3_3_2_2", "privateClientSiteFolder24.png", QRect(0, 220, 24, 24));
  pixmapLabel1_3_3_2 = placedPicture(tab, "pixmapLabel1_3_3_2", "availableTask24.png", QRect(530, 220, 24, 24));
  // The two vertical arrows start at y 225, just before the lines above them end at y 227, so that
  // no gap shows between line and head.
  pixmapLabel1_3_3_4_2_2 = placedPicture(tab, "pixmapLabel1_3_3_4_2_2", "blueArrowVert.png", QRect(70, 225, 15, 10));
  pixmapLabel1_3_3_4_2 = placedPicture(tab, "pixmapLabel1_3_3_4_2", "blueArrowVert.png", QRect(420, 225, 15, 10));
  textLabel5 = placedLabel(tab, "textLabel5", QRect(38, 235, 142, 16));
  textLabel4 = placedLabel(tab, "textLabel4", QRect(312, 235, 200, 16));
  textLabel4->setAlignment(Qt::AlignCenter);
  listBox3 = makeList(tab, "listBox3");
  listBox3->setGeometry(18, 251, 240, 56);
  listBox4 = makeList(tab, "listBox4");
  listBox4->setGeometry(312, 251, 240, 56);
  pixmapLabel1_3 = placedPicture(tab, "pixmapLabel1_3", "editAction24.png", QRect(130, 310, 24, 24));
  textLabel2_2_2 = placedHeading(tab, "textLabel2_2_2", QRect(170, 310, 160, 24));
  pixmapLabel1_3_2 = placedPicture(tab, "pixmapLabel1_3_2", "editDuviZovi24.png", QRect(340, 310, 24, 24));

  // The tab places its pictures and lists by geometry: it asks for the room they take.
  tab->setMinimumSize(QRect(QPoint(0, 0), tab->childrenRect().bottomRight()).size() + QSize(11, 11));
  // The minimum size set above follows from the outermost rectangles: layout8 reaches x 588 (350 +
  // 238) and the bottom icons reach y 334 (310 + 24), which with 11 more each way makes 599 by
  // 345. An element placed after that step would not be counted. The tab has to be added before
  // languageChange, which looks it up by indexOf.
  mSummaryTab->addTab(tab, QString());
  GeneralSummaryPanelBaseLayout->addWidget(mSummaryTab, 0, 0);

  // Dereferences the labels, lists and tab, so it comes after all of them are created. Called from
  // a constructor, it runs this class's version and not an override.
  languageChange();
  // The given size is a lower bound: a larger minimum hint wins for width and height separately.
  resize(QSize(618, 400).expandedTo(minimumSizeHint()));
  // Each call places its second widget right after its first, so the pairs are chained in order:
  // the four lists, then the tab widget.
  setTabOrder(listBox1, listBox2);
  setTabOrder(listBox2, listBox3);
  setTabOrder(listBox3, listBox4);
  setTabOrder(listBox4, mSummaryTab);
}

GeneralSummaryPanelBase::~GeneralSummaryPanelBase() = default;

// Can be called again to renew the texts, since it creates nothing. The four headings made by
// placedHeading go through OutsideText::ShowBuilt with their bold markup, the other labels through
// setText.
void GeneralSummaryPanelBase::languageChange()
{
  setWindowTitle(tr("GeneralSummaryPanel"));
  OutsideText::ShowBuilt(textLabel2, tr("<b>Personal Assistant</b>"));
  OutsideText::ShowBuilt(textLabel2_2, tr("<b>Organize Digital File</b>"));
  textLabel1->setText(tr("Shared Document(s)"));
  listBox1->setWhatsThis(tr("This box shows all documents that you have chosen to include in this project as "
                            "shared project documents."));
  textLabel1_2->setText(tr("Shared Project Folder"));
  textLabel2_3->setText(tr("My Task Inbox"));
  listBox2->setWhatsThis(tr("This box shows all tasks that have been assigned to you. These tasks will be "
                            "available in your VedureraZeraruv task inbox."));
  textLabel1_3->setText(tr("Task Delivery"));
  textLabel2_4->setText(tr("Email Delivery"));
  OutsideText::ShowBuilt(textLabel2_2_3, tr("<b>Collaborate With Others</b>"));
  textLabel5->setText(tr("Private Client Site Task Inbox"));
  textLabel4->setText(tr("Team Member(s) Task Inbox"));
  listBox3->setWhatsThis(tr("This box shows all tasks that have been assigned to participants collaborating using "
                            "only a browser."));
  listBox4->setWhatsThis(tr("This box shows all tasks that have been assigned to participants collaborating using "
                            "the Vesk software."));
  OutsideText::ShowBuilt(textLabel2_2_2, tr("<b>Monitor Tasks and Projects</b>"));
  // Blanks the title of the tab. GeneralSummaryPanel::setSummaryInfo writes the project name
  // there, so a later call of this method removes the name until setSummaryInfo runs again.
  mSummaryTab->setTabText(mSummaryTab->indexOf(tab), QString());
}

// The constructor creates no buttons and connects nothing to this slot or the ones below; each
// only reports its class and slot name until a subclass overrides it.
void GeneralSummaryPanelBase::onSelectParticipantButtonClicked()
{
  warnNotImplemented("GeneralSummaryPanelBase", "onSelectParticipantButtonClicked");
}

void GeneralSummaryPanelBase::onRemoveParticipantButtonClicked()
{
  warnNotImplemented("GeneralSummaryPanelBase", "onRemoveParticipantButtonClicked");
}

void GeneralSummaryPanelBase::onCreateNewContactButtonClicked()
{
  warnNotImplemented("GeneralSummaryPanelBase", "onCreateNewContactButtonClicked");
}

void GeneralSummaryPanelBase::mCreateNewContactButton_clicked()
{
  warnNotImplemented("GeneralSummaryPanelBase", "mCreateNewContactButton_clicked");
}

void GeneralSummaryPanelBase::onCreateButtonClicked()
{
  warnNotImplemented("GeneralSummaryPanelBase", "onCreateButtonClicked");
}

void GeneralSummaryPanelBase::onTaskNameLineEditTextChanged()
{
  warnNotImplemented("GeneralSummaryPanelBase", "onTaskNameLineEditTextChanged");
}

void GeneralSummaryPanelBase::onAddTaskButtonClicked()
{
  warnNotImplemented("GeneralSummaryPanelBase", "onAddTaskButtonClicked");
}

void GeneralSummaryPanelBase::onEditTaskButtonClicked()
{
  warnNotImplemented("GeneralSummaryPanelBase", "onEditTaskButtonClicked");
}

void GeneralSummaryPanelBase::onRemoveTaskButtonClicked()
{
  warnNotImplemented("GeneralSummaryPanelBase", "onRemoveTaskButtonClicked");
}

void GeneralSummaryPanelBase::onCreateNewParticipantButtonClicked()
{
  warnNotImplemented("GeneralSummaryPanelBase", "onCreateNewParticipantButtonClicked");
}

void GeneralSummaryPanelBase::mSelectParticipantButton_clicked()
{
  warnNotImplemented("GeneralSummaryPanelBase", "mSelectParticipantButton_clicked");
}
