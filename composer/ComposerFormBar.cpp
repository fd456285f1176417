#include "composer/ComposerFormBar.h"

#include "composer/FormParts.h"
#include "controls/LegacyTable.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace ComposerFormBar
{

namespace
{

QString formText(char const* text)
{
  return QCoreApplication::translate("ComposerDlgBase", text);
}

void setSizing(QToolButton* button, Sizing sizing)
{
  QSizePolicy::Policy policy = QSizePolicy::Fixed;
  switch (sizing) {
  case Sizing::Default:
  case Sizing::DropDown:
    return;
  case Sizing::Fixed:
    policy = QSizePolicy::Fixed;
    break;
  case Sizing::Preferred:
    policy = QSizePolicy::Preferred;
    break;
  case Sizing::Minimum:
    policy = QSizePolicy::Minimum;
    break;
  }
  QSizePolicy made(policy, policy);
  made.setHeightForWidth(button->sizePolicy().hasHeightForWidth());
  button->setSizePolicy(made);
}

} // namespace

QWidget* makePage(QWidget* tabs, char const* name, QVBoxLayout*& layout)
{
  auto* const page = new QWidget(tabs);
  page->setObjectName(QLatin1String(name));
  layout = new QVBoxLayout(page);
  layout->setObjectName(QLatin1String(name) + QStringLiteral("Layout"));
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(0);
  return page;
}

QHBoxLayout* makeRow(char const* name, int spacing)
{
  auto* const row = new QHBoxLayout();
  row->setObjectName(QLatin1String(name));
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  return row;
}

QHBoxLayout* makeGroup(char const* name, int spacing)
{
  return makeRow(name, spacing);
}

QFrame* makeBar(QWidget* page, char const* name, QHBoxLayout*& layout)
{
  auto* const bar = new QFrame(page);
  bar->setObjectName(QLatin1String(name));
  bar->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
  bar->setFrameShape(QFrame::StyledPanel);
  bar->setFrameShadow(QFrame::Raised);
  layout = new QHBoxLayout(bar);
  layout->setObjectName(QLatin1String(name) + QStringLiteral("Layout"));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  return bar;
}

QToolButton* addTool(QBoxLayout* layout, QFrame* bar, QString const& name, char const* picture, Sizing sizing,
                     QSize maximum)
{
  auto* const button = new QToolButton(bar);
  button->setObjectName(name);
  setSizing(button, sizing);
  if (sizing == Sizing::DropDown)
    button->setMaximumSize(11, 32767);
  if (maximum.isValid())
    button->setMaximumSize(maximum);
  button->setIcon(QIcon(FormParts::Picture(picture)));
  layout->addWidget(button);
  return button;
}

QSpacerItem* finishRow(QHBoxLayout* row, QFrame* bar, QVBoxLayout* pageLayout)
{
  row->addWidget(bar);
  auto* const spacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
  row->addItem(spacer);
  pageLayout->addLayout(row);
  return spacer;
}

ClipboardButtons addClipboardButtons(QHBoxLayout* group, QFrame* bar, char const* page, Sizing cutSizing,
                                     Sizing otherSizing, QSize maximum)
{
  QString const suffix = QStringLiteral("_") + QLatin1String(page);
  ClipboardButtons made;
  made.cut = addTool(group, bar, QStringLiteral("cutBtn") + suffix, "cut.png", cutSizing, maximum);
  made.copy = addTool(group, bar, QStringLiteral("copyBtn") + suffix, "copy.png", otherSizing, maximum);
  made.copyShared =
    addTool(group, bar, QStringLiteral("copySharedBtn") + suffix, "copyAsShared.png", otherSizing, maximum);
  made.paste = addTool(group, bar, QStringLiteral("pasteBtn") + suffix, "paste.png", otherSizing, maximum);
  return made;
}

QSplitter* makeSplitter(QWidget* parent, char const* name, Qt::Orientation orientation)
{
  auto* const splitter = new QSplitter(orientation, parent);
  splitter->setObjectName(QLatin1String(name));
  // Qt 3's splitter grew both ways; Qt 6's grows only along its orientation, and would leave a bar
  // with no fixed height on its page (the ring graph's) to share the page's height with it.
  splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return splitter;
}

LegacyTable* makeItemTable(QWidget* parent, char const* name, QStringList const& labels)
{
  auto* const table = new LegacyTable(parent, name);
  for (QString const& label : labels) {
    int const column = table->numCols();
    table->setNumCols(column + 1);
    table->setHorizontalHeaderItem(column, new QTableWidgetItem(label));
  }
  table->setNumRows(3);
  table->setNumCols(static_cast<int>(labels.size()));
  return table;
}

void setToolTexts(QToolButton* button, QString const& tip, QString const& whatsThis)
{
  button->setText(QString());
  button->setToolTip(tip);
  if (!whatsThis.isNull())
    button->setWhatsThis(whatsThis);
}

void setClipboardTexts(ClipboardButtons const& buttons, QToolButton* deleteButton)
{
  setToolTexts(buttons.cut, formText("Cut"),
               formText("Click here to \"cut\" the highlighed items you have selected below.  The cut items will be "
                        "removed from the screen and placed on the program's clipboard.  You may access the cut "
                        "items and place them in a different location using the paste function."));
  setToolTexts(buttons.copy, formText("Copy"),
               formText("Click here to \"copy\" the highlighed items you have selected below.  The copied items will "
                        "be placed on the program's clipboard.  You may access the copied items and place them in an "
                        "additional location using the paste function."));
  setToolTexts(buttons.copyShared, formText("Copy as Shared"),
               formText("Click here to \"copy as shared\" the highlighed items you have selected below.  The copied "
                        "items will be placed on the program's clipboard.  You may access the copied items and place "
                        "them in an additional location using the paste function.\n\nUse the \"copy as shared\" "
                        "feature (vs. \"copy\") when you want the item copied to always be identical to the "
                        "original.  As long as two or more items are \"shared\", when you make a change to one of "
                        "the shared items, all of the remaining shared items will change as well."));
  setToolTexts(buttons.paste, formText("Paste"),
               formText("Click here to paste the items you have placed on the clipboard using either the cut or copy "
                        "functions.  The item will be inserted <u>after</u> the item which is currently highlighted "
                        "below."));
  setToolTexts(deleteButton, formText("Delete"),
               formText("Click here to delete the highlighed items you have selected below.  The highlighted items "
                        "will be permanently deleted, so be certain you wish to remove the item before doing so."));
}

void setClosingTexts(QToolButton* print, QToolButton* whatsThis, QToolButton* help, QString const& whatsThisTip)
{
  setToolTexts(print, formText("Print"), formText("Click here to print the screen below."));
  setToolTexts(whatsThis, whatsThisTip, formText("Click this button to get context sensitive help"));
  setToolTexts(help, formText("Help"), QString());
}

QString questionnaireWhatsThis()
{
  return formText("Use this screen to create customized questionnaires for use in your business.  See the Vesk "
                  "Composer's On-Line User's Guide for more detailed instructions.");
}

} // namespace ComposerFormBar
