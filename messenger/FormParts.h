#pragma once
// The building blocks of the messenger's forms: named widgets and layouts as Designer made them.
#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpacerItem>

// A widget of the form, named, and added to a layout when one is given; the system's own controls take
// their name in the constructor instead.
template <class Widget>
Widget* FormWidget(QWidget* parent, char const* name, QBoxLayout* into = nullptr)
{
  auto* const made = new Widget(parent);
  made->setObjectName(QString::fromLatin1(name));
  if (into)
    into->addWidget(made);
  return made;
}

// A named layout with its margin and spacing, on a widget or (without one) to be added to another.
template <class Layout>
Layout* FormLayout(QWidget* on, char const* name, int margin, int spacing)
{
  auto* const made = on ? new Layout(on) : new Layout();
  made->setObjectName(QString::fromLatin1(name));
  made->setContentsMargins(margin, margin, margin, margin);
  made->setSpacing(spacing);
  return made;
}

// Qt 3's column layout of a group box: a vertical box (spacing, margin) on the box, holding the inner
// layout `name` (margin 0) aligned to the top.
template <class Layout>
Layout* GroupColumnLayout(QGroupBox* box, char const* name, int spacing, int margin)
{
  auto* const column = FormLayout<QVBoxLayout>(box, "", margin, spacing);
  auto* const inner = FormLayout<Layout>(nullptr, name, 0, spacing);
  inner->setAlignment(Qt::AlignTop);
  column->addLayout(inner);
  return inner;
}

// A push button with a picture of the image collection and a maximum size, added to a layout when one is
// given.
QPushButton* FormPushButton(QWidget* parent, char const* name, char const* picture, QBoxLayout* into,
                            QSize maximum = QSize(70, 25));

// Designer's spacers: one that takes up the free width, and one that takes up the free height.
inline QSpacerItem* HorizontalStretch(int width = 0, int height = 0)
{
  return new QSpacerItem(width, height, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
inline QSpacerItem* VerticalStretch(int width = 0, int height = 0)
{
  return new QSpacerItem(width, height, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

class QComboBox;
// Empties a list and fills it with the entries again, so that a second call leaves each entry once;
// with `keepChoice` the entry chosen before stays chosen.
void RefillList(QComboBox* combo, QStringList const& entries, bool keepChoice);

class QAction;
// A named action of the form, a child of the window, with a picture of the image collection (none for
// a null picture).
QAction* FormAction(QObject* window, char const* name, char const* picture, bool enabled = true);
// Qt 3's texts of an action: its text is the tool button's label (the icon text), its menu text the
// action's text; the accelerator is read from a translatable text, so a translation moves it too.
void SetActionTexts(QAction* action, QString const& text, QString const& menuText, QString const& toolTip,
                    QString const& whatsThis, QString const& accelerator);

#include <QPalette>
// The classic Windows grey scheme that the forms' text panes start from before their own colours.
QPalette ClassicGreyPalette();
