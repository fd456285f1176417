/*
 * Collects the lists and the project name through setters that only store them; nothing appears on
 * the page until setSummaryInfo copies them into the widgets of the base form. Each setter
 * replaces the earlier value.
 */
#include "assistants/collaboration/pages/GeneralSummaryPanel.h"

#include "assistants/collaboration/pages/SharedPageParts.h"
#include "controls/LegacyListBox.h"

#include <QTabWidget>

GeneralSummaryPanel::GeneralSummaryPanel(xcptref<WorkflowProject>, XString assistantName, QWidget* parent,
                                         char const* name, Qt::WindowFlags flags)
  : GeneralSummaryPanelBase(parent, name, flags), mAssistantName(assistantName)
{
}

GeneralSummaryPanel::~GeneralSummaryPanel() = default;

void GeneralSummaryPanel::setDocumentList(XStringList list)
{
  mDocumentList = list;
}

void GeneralSummaryPanel::setOriginatorList(XStringList list)
{
  mOriginatorList = list;
}

void GeneralSummaryPanel::setNonResourceInternalList(XStringList list)
{
  mNonResourceInternalList = list;
}

void GeneralSummaryPanel::setResourceInternalList(XStringList list)
{
  mResourceInternalList = list;
}

void GeneralSummaryPanel::setProjectName(XString name)
{
  mProjectName = name;
}

void GeneralSummaryPanel::clearLists()
{
  for (LegacyListBox* box : {listBox1, listBox2, listBox3, listBox4})
    box->clear();
}

void GeneralSummaryPanel::setSummaryInfo()
{
  // The form has a single tab, so the current one is the tab that the base created with an empty
  // title.
  mSummaryTab->setTabText(mSummaryTab->currentIndex(), toQString(mProjectName));
  auto append = [](LegacyListBox* box, XStringList const& lines) {
    // Inserting at count() puts the new lines after the present ones: with 3 lines in the box, the
    // first new one gets index 3.
    box->insertStringList(toQStringList(lines), box->count());
  };
  // The pairing has to match the help texts of the base form: documents, the user's own tasks,
  // tasks of browser participants, tasks of participants with the software.
  append(listBox1, mDocumentList);
  append(listBox2, mOriginatorList);
  append(listBox3, mNonResourceInternalList);
  append(listBox4, mResourceInternalList);
}
