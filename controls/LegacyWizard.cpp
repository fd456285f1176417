#include "controls/LegacyWizard.h"

#include "controls/QtMIMEfactory.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

LegacyWizard::LegacyWizard(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  setModal(modal);

  auto* const layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);
  m_title = new QLabel(this);
  m_title->setObjectName("title label");
  layout->addWidget(m_title);
  m_stack = new QStackedWidget(this);
  m_stack->setObjectName("page stack");
  layout->addWidget(m_stack, 1);
  auto* const line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);

  auto* const buttons = new QHBoxLayout();
  buttons->setSpacing(6);
  auto makeButton = [this, buttons](char const* objectName, QString const& text) {
    auto* const button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    buttons->addWidget(button);
    return button;
  };
  m_help = makeButton("help", tr("&Help"));
  buttons->addStretch(1);
  m_back = makeButton("back", tr("< &Back"));
  m_next = makeButton("next", tr("&Next >"));
  m_finish = makeButton("finish", tr("&Finish"));
  m_cancel = makeButton("cancel", tr("Cancel"));
  layout->addLayout(buttons);

  connect(m_help, &QPushButton::clicked, this, &LegacyWizard::help);
  connect(m_back, &QPushButton::clicked, this, &LegacyWizard::back);
  connect(m_next, &QPushButton::clicked, this, &LegacyWizard::next);
  connect(m_finish, &QPushButton::clicked, this, &LegacyWizard::accept);
  connect(m_cancel, &QPushButton::clicked, this, &LegacyWizard::reject);
  updateButtons();
}

LegacyWizard::~LegacyWizard() = default;

void LegacyWizard::addPage(QWidget* page, QString const& title)
{
  if (!page || find(page))
    return;
  m_pages.push_back({page, title, false});
  m_stack->addWidget(page);
  if (m_pages.size() == 1)
    showPage(page);
  else
    updateButtons();
}

void LegacyWizard::setTitle(QWidget* page, QString const& title)
{
  if (Page* const held = find(page)) {
    held->title = title;
    if (page == currentPage())
      m_title->setText(title);
  }
}

QString LegacyWizard::title(QWidget* page) const
{
  Page const* const held = find(page);
  return held ? held->title : QString();
}

void LegacyWizard::showPage(QWidget* page)
{
  Page const* const held = find(page);
  if (!held)
    return;
  m_stack->setCurrentWidget(page);
  m_title->setText(held->title);
  updateButtons();
}

QWidget* LegacyWizard::currentPage() const
{
  return m_pages.empty() ? nullptr : m_stack->currentWidget();
}

int LegacyWizard::indexOf(QWidget* page) const
{
  for (size_t index = 0; index < m_pages.size(); ++index) {
    if (m_pages[index].widget == page)
      return int(index);
  }
  return -1;
}

int LegacyWizard::pageCount() const
{
  return int(m_pages.size());
}

QWidget* LegacyWizard::page(int index) const
{
  return index >= 0 && index < pageCount() ? m_pages[size_t(index)].widget : nullptr;
}

void LegacyWizard::setFinishEnabled(QWidget* page, bool enabled)
{
  if (Page* const held = find(page)) {
    held->finishEnabled = enabled;
    updateButtons();
  }
}

bool LegacyWizard::finishEnabled(QWidget* page) const
{
  Page const* const held = find(page);
  return held && held->finishEnabled;
}

void LegacyWizard::setTitleFont(QFont const& font)
{
  m_title->setFont(font);
}

QFont LegacyWizard::titleFont() const
{
  return m_title->font();
}

void LegacyWizard::back()
{
  showPage(page(indexOf(currentPage()) - 1));
}

void LegacyWizard::next()
{
  showPage(page(indexOf(currentPage()) + 1));
}

void LegacyWizard::accept()
{
}

void LegacyWizard::reject()
{
  QDialog::reject();
}

void LegacyWizard::help()
{
  emit helpClicked();
}

LegacyWizard::Page* LegacyWizard::find(QWidget* page)
{
  for (Page& held : m_pages) {
    if (held.widget == page)
      return &held;
  }
  return nullptr;
}

LegacyWizard::Page const* LegacyWizard::find(QWidget* page) const
{
  return const_cast<LegacyWizard*>(this)->find(page);
}

void LegacyWizard::updateButtons()
{
  int const index = indexOf(currentPage());
  bool const last = index == pageCount() - 1;
  m_back->setEnabled(index > 0);
  m_next->setVisible(!last);
  m_next->setEnabled(index >= 0 && !last);
  m_finish->setVisible(finishEnabled(currentPage()));
  // Return presses Finish where it shows, else Next.
  m_finish->setDefault(m_finish->isVisibleTo(this));
  m_next->setDefault(!m_finish->isVisibleTo(this) && !last);
}

void LegacyWizard::useAssistantButtons()
{
  m_help->hide();
  m_back->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("back.png")));
  m_cancel->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("cancel.png")));
  m_finish->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("ok.png")));
  m_next->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("next.png")));
}
