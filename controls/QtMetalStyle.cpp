#include "controls/QtMetalStyle.h"

#include "controls/QtColor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>
#include <qdrawutil.h>

char const* const QtMetalStyle::kMetalStyleBackground = "#DADAE6";
char const* const QtMetalStyle::kDisabledText = "#72727E";
char const* const QtMetalStyle::kDisabledBase = "#F0F0F4";
char const* const QtMetalStyle::kDisabledButtonText = "#A3B6D0";
char const* const QtMetalStyle::kListBoxBackground = "#DBEAF5";

namespace
{

QColor lit(QColor const& colour, bool on)
{
  return on ? colour.lighter(125) : colour;
}

// A brush that reports one colour and paints a pixmap of another, as a palette's textured roles do.
QBrush pictureBrush(QColor const& reported, QColor const& painted)
{
  QPixmap pixmap(1, 1);
  pixmap.fill(painted);
  return QBrush(reported, pixmap);
}

QColor mix(QColor const& a, QColor const& b)
{
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// One colour group from Qt 3's nine brushes, with the roles that Qt 3 derived from them.
void setGroup(QPalette& palette, QPalette::ColorGroup group, QBrush const& foreground, QBrush const& button,
              QBrush const& light, QBrush const& dark, QBrush const& mid, QBrush const& text,
              QBrush const& brightText, QBrush const& base, QBrush const& background)
{
  palette.setBrush(group, QPalette::WindowText, foreground);
  palette.setBrush(group, QPalette::Button, button);
  palette.setBrush(group, QPalette::Light, light);
  palette.setBrush(group, QPalette::Dark, dark);
  palette.setBrush(group, QPalette::Mid, mid);
  palette.setBrush(group, QPalette::Text, text);
  palette.setBrush(group, QPalette::BrightText, brightText);
  palette.setBrush(group, QPalette::ButtonText, text);
  palette.setBrush(group, QPalette::Base, base);
  palette.setBrush(group, QPalette::Window, background);
  palette.setColor(group, QPalette::Midlight, mix(button.color(), light.color()));
  palette.setColor(group, QPalette::Shadow, Qt::black);
  palette.setColor(group, QPalette::Highlight, Qt::darkBlue);
  palette.setColor(group, QPalette::HighlightedText, Qt::white);
  palette.setColor(group, QPalette::Link, Qt::blue);
  palette.setColor(group, QPalette::LinkVisited, Qt::magenta);
}

// Copies one group of a palette into another group of another palette.
void copyGroup(QPalette const& from, QPalette::ColorGroup fromGroup, QPalette& to, QPalette::ColorGroup toGroup)
{
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    auto const r = QPalette::ColorRole(role);
    if (r != QPalette::NoRole)
      to.setBrush(toGroup, r, from.brush(fromGroup, r));
  }
}

// Qt's Windows style fills every row of a menu with the Button brush and writes it in the button text
// colour: the metal blue and white here, so that a whole menu would look selected. A menu's rows lie on
// the window background instead, as under Qt's own styles: only the active row takes the highlight,
// disabled texts are grey with a white etch, and separators are a thin grey and white line.
QStyleOptionMenuItem menuItemOnItsBackground(QStyleOptionMenuItem const& item)
{
  QStyleOptionMenuItem plain = item;
  QColor const grey(128, 128, 128);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    plain.palette.setBrush(group, QPalette::Button, item.palette.brush(group, QPalette::Window));
    plain.palette.setColor(group, QPalette::Dark, grey);
    plain.palette.setColor(group, QPalette::Light, Qt::white);
  }
  bool const enabled = item.state & QStyle::State_Enabled;
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    QColor const text = enabled && group != QPalette::Disabled ? item.palette.color(group, QPalette::WindowText) : grey;
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
      plain.palette.setColor(group, role, text);
  }
  return plain;
}

} // namespace

QtMetalStyle::QtMetalStyle()
  : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows")))
{
}

QtMetalStyle::~QtMetalStyle() = default;

QPalette QtMetalStyle::buttonPalette() const
{
  return m_buttonPalette;
}

// ---- Palettes ----

void QtMetalStyle::polish(QApplication* application)
{
  QProxyStyle::polish(application);
  m_savedPalette = QApplication::palette();
  QColor const metal("#3B74B3");
  QColor const grey(227, 227, 227);
  QPalette const current = QApplication::palette();
  auto a = [&](QPalette::ColorRole role) { return current.brush(QPalette::Active, role); };
  auto d = [&](QPalette::ColorRole role) { return current.brush(QPalette::Disabled, role); };
  QBrush const background = pictureBrush(grey, QColor(kMetalStyleBackground));

  QPalette active;
  setGroup(active, QPalette::Active, a(QPalette::WindowText), pictureBrush(a(QPalette::Button).color(), metal),
           pictureBrush(a(QPalette::Light).color(), QColor("#888894")),
           pictureBrush(a(QPalette::Dark).color(), QColor(Qt::red).darker(200)),
           pictureBrush(a(QPalette::Mid).color(), metal), a(QPalette::Text), QBrush(Qt::white), a(QPalette::Base),
           background);
  active.setColor(QPalette::Active, QPalette::ButtonText, Qt::white);
  active.setColor(QPalette::Active, QPalette::Shadow, Qt::black);
  QPalette disabled;
  setGroup(disabled, QPalette::Disabled, QColor(Qt::blue).darker(200), d(QPalette::Button), d(QPalette::Light),
           d(QPalette::Dark), d(QPalette::Mid), d(QPalette::Text), QBrush(Qt::white), d(QPalette::Base), background);
  // Disabled controls read as disabled: grey texts on a faded field, told apart from an enabled
  // field (white) and a read-only one (the window's background, as QtLineEdit::SetEnabled gives it).
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    disabled.setColor(QPalette::Disabled, role, QColor(kDisabledText));
  disabled.setColor(QPalette::Disabled, QPalette::Base, QColor(kDisabledBase));
  QPalette buttonsDisabled;
  setGroup(buttonsDisabled, QPalette::Disabled, QColor(Qt::blue).darker(200), metal.darker(200), QColor(Qt::black),
           QColor(Qt::black), metal, QColor(Qt::white), QColor(Qt::lightGray), d(QPalette::Base), background);
  // The caption of a disabled button fades with its picture.
  buttonsDisabled.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(kDisabledButtonText));

  QPalette palette;
  copyGroup(active, QPalette::Active, palette, QPalette::Active);
  copyGroup(disabled, QPalette::Disabled, palette, QPalette::Disabled);
  copyGroup(active, QPalette::Active, palette, QPalette::Inactive);
  QApplication::setPalette(palette);

  m_buttonPalette = QPalette();
  copyGroup(active, QPalette::Active, m_buttonPalette, QPalette::Active);
  copyGroup(buttonsDisabled, QPalette::Disabled, m_buttonPalette, QPalette::Disabled);
  copyGroup(active, QPalette::Active, m_buttonPalette, QPalette::Inactive);
}

void QtMetalStyle::unpolish(QApplication* application)
{
  QApplication::setPalette(m_savedPalette);
  QProxyStyle::unpolish(application);
}

void QtMetalStyle::polish(QWidget* widget)
{
  QProxyStyle::polish(widget);
  if (auto* button = qobject_cast<QPushButton*>(widget); button && !button->isFlat()) {
    button->setAttribute(Qt::WA_NoSystemBackground);
    button->setPalette(m_buttonPalette);
  } else if (qobject_cast<QToolButton*>(widget) || widget->inherits("QHeaderView")) {
    widget->setPalette(m_buttonPalette);
  } else if (qobject_cast<QTabBar*>(widget)) {
    QPalette palette = m_buttonPalette;
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
  }
  // Tiled backgrounds already line up across a window in Qt 6: nothing to do for the others.
}

void QtMetalStyle::unpolish(QWidget* widget)
{
  if (qobject_cast<QPushButton*>(widget))
    widget->setAttribute(Qt::WA_NoSystemBackground, false);
  QProxyStyle::unpolish(widget);
}

int QtMetalStyle::pixelMetric(PixelMetric metric, QStyleOption const* option, QWidget const* widget) const
{
  if (metric == PM_MenuBarPanelWidth)
    return 2;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

// ---- The metal primitives ----

void QtMetalStyle::drawMetalFrame(QPainter* painter, QRect const& rect, bool on) const
{
  int const x = rect.x();
  int const y = rect.y();
  int const x2 = rect.x() + rect.width() - 1;
  int const y2 = rect.y() + rect.height() - 1;
  painter->setPen(lit(QColor("#165586"), on));
  painter->drawLine(x, y2, x, y);
  painter->drawLine(x, y, x2 - 1, y);
  painter->setPen(lit(QColor("#6597E9"), on));
  painter->drawLine(x + 1, y2 - 1, x + 1, y + 1);
  painter->drawLine(x + 1, y + 1, x2 - 2, y + 1);
  painter->setPen(lit(QColor("#0E3056"), on));
  painter->drawLine(x + 1, y2, x2, y2);
  painter->drawLine(x2, y2, x2, y);
  painter->setPen(lit(QColor("#144470"), on));
  painter->drawLine(x + 1, y2 - 1, x2 - 1, y2 - 1);
  painter->drawLine(x2 - 1, y2 - 1, x2 - 1, y + 1);
}

void QtMetalStyle::drawMetalGradient(QPainter* painter, QRect const& rect, bool sunken, bool horizontal, bool flat,
                                     bool on) const
{
  QColor const c1 = lit(QColor("#6597E9"), on);
  QColor const c2 = lit(QColor("#5186CF"), on);
  QColor const c3 = lit(QColor("#457CBF"), on);
  QColor const c4 = lit(QColor("#3B74B3"), on);
  QColor const c5 = lit(QColor("#1B5989"), on);
  int const x = rect.x();
  int const y = rect.y();
  int const w = rect.width();
  int const h = rect.height();
  if (flat && !sunken) {
    painter->fillRect(x + 2, y + 2, w - 4, h - 4, c4);
    return;
  }
  int const x1 = x + 2;
  int const y1 = y + 2;
  int const x2 = x + w - 1 - (horizontal ? 2 : 0);
  int const y2 = y + h - 1 - (horizontal ? 0 : 2);
  int line = 0;
  auto draw = [&](QColor const& colour) {
    painter->setPen(colour);
    if (horizontal)
      painter->drawLine(x1, y1 + line, x2, y1 + line);
    else
      painter->drawLine(x1 + line, y1, x1 + line, y2);
    ++line;
  };
  if (!sunken) {
    draw(c1);
    draw(c1);
    draw(c2);
    draw(c3);
  }
  // The run between two colours, blended in hue, saturation and value.
  QColor const start = sunken ? c5 : c4;
  QColor const end = sunken ? c4 : c5;
  int sh, ss, sv, eh, es, ev;
  start.getHsv(&sh, &ss, &sv);
  end.getHsv(&eh, &es, &ev);
  int const n = (horizontal ? h : w) - 8;
  if (n == 1) {
    draw(QColor::fromHsv((sh + eh) / 2, (ss + es) / 2, (sv + ev) / 2));
  } else {
    for (int i = 0; i < n; ++i)
      draw(QColor::fromHsv(sh + (eh - sh) * i / (n - 1), ss + (es - ss) * i / (n - 1), sv + (ev - sv) * i / (n - 1)));
  }
  if (sunken) {
    draw(c3);
    draw(c2);
    draw(c1);
    draw(c1);
  }
}

void QtMetalStyle::drawMetalButton(QPainter* painter, QRect const& rect, bool sunken, bool horizontal, bool flat,
                                   bool on) const
{
  painter->save();
  drawMetalFrame(painter, rect, on);
  drawMetalGradient(painter, rect, sunken, horizontal, flat, on);
  painter->restore();
}

void QtMetalStyle::drawMetalHandle(QPainter* painter, QRect const& rect) const
{
  painter->save();
  painter->fillRect(rect, QColor(191, 220, 239));
  painter->setBrush(Qt::NoBrush);
  // Outlines as Qt 3 drew them: a rectangle of width w covers w pixels.
  auto outline = [&](QColor const& colour, int x, int y, int w, int h) {
    painter->setPen(colour);
    painter->drawRect(x, y, w - 1, h - 1);
  };
  outline(Qt::white, rect.x() + 2, rect.y() + 2, rect.width() - 3, rect.height() - 3);
  outline(QColor(85, 85, 82), rect.x(), rect.y(), rect.width(), rect.height());
  outline(QColor(45, 114, 170), rect.x(), rect.y(), rect.width() - 1, rect.height() - 1);
  painter->restore();
}

// ---- Elements ----

void QtMetalStyle::drawPrimitive(PrimitiveElement element, QStyleOption const* option, QPainter* painter,
                                 QWidget const* widget) const
{
  State const state = option->state;
  bool const pressed = state & (State_Sunken | State_On);
  switch (element) {
  case PE_PanelButtonCommand:
  case PE_PanelButtonBevel: {
    auto const* button = qstyleoption_cast<QStyleOptionButton const*>(option);
    bool const isDefault = button && (button->features & QStyleOptionButton::DefaultButton);
    if (state & State_Raised)
      drawMetalButton(painter, option->rect, pressed, true, false, isDefault);
    else if (pressed)
      QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  case PE_IndicatorHeaderArrow: {
    auto const* header = qstyleoption_cast<QStyleOptionHeader const*>(option);
    bool const down = header && header->sortIndicator == QStyleOptionHeader::SortDown;
    QProxyStyle::drawPrimitive(down ? PE_IndicatorArrowDown : PE_IndicatorArrowUp, option, painter, widget);
    return;
  }
  case PE_IndicatorToolBarHandle:
  case PE_IndicatorDockWidgetResizeHandle:
    drawMetalHandle(painter, option->rect);
    return;
  case PE_PanelMenu:
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    painter->save();
    drawMetalFrame(painter, option->rect, false);
    painter->restore();
    return;
  case PE_FrameMenu:
  case PE_PanelMenuBar:
    painter->save();
    drawMetalFrame(painter, option->rect, false);
    painter->restore();
    return;
  default:
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

void QtMetalStyle::drawControl(ControlElement element, QStyleOption const* option, QPainter* painter,
                               QWidget const* widget) const
{
  State const state = option->state;
  switch (element) {
  case CE_PushButtonBevel: {
    auto const* button = qstyleoption_cast<QStyleOptionButton const*>(option);
    if (!button)
      break;
    bool const flat = button->features & QStyleOptionButton::Flat;
    bool const on = state & State_On;
    bool const down = state & State_Sunken;
    if (flat) {
      if (on)
        QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    painter->save();
    painter->setPen(option->palette.color(QPalette::WindowText));
    painter->setBrush(Qt::NoBrush);
    QStyleOptionButton bevel = *button;
    bevel.state &= ~(State_On | State_Sunken | State_Raised);
    if (on)
      bevel.state |= State_On;
    if (down)
      bevel.state |= State_Sunken;
    if (!down)
      bevel.state |= State_Raised;
    drawPrimitive(PE_PanelButtonCommand, &bevel, painter, widget);
    if (button->features & QStyleOptionButton::HasMenu) {
      // The menu's arrow at the right, inside the bevel.
      int const size = pixelMetric(PM_MenuButtonIndicator, button, widget);
      QStyleOption arrow = *option;
      arrow.rect = QRect(option->rect.right() - size - 2, option->rect.top() + (option->rect.height() - size) / 2,
                         size, size);
      arrow.state = (state & State_Enabled) ? State_Enabled : State_None;
      drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    }
    painter->restore();
    return;
  }
  case CE_TabBarTabShape: {
    auto const* tab = qstyleoption_cast<QStyleOptionTab const*>(option);
    bool const below = tab && tab->shape == QTabBar::RoundedSouth;
    drawMetalButton(painter, option->rect, below, true, false, state & State_Selected);
    return;
  }
  case CE_HeaderSection:
    drawMetalButton(painter, option->rect, true, true, false, state & State_Sunken);
    return;
  case CE_ScrollBarAddLine:
  case CE_ScrollBarSubLine: {
    bool const horizontalBar = state & State_Horizontal;
    drawMetalButton(painter, option->rect, state & State_Sunken, !horizontalBar, false, false);
    PrimitiveElement const arrow = element == CE_ScrollBarAddLine
                                     ? (horizontalBar ? PE_IndicatorArrowRight : PE_IndicatorArrowDown)
                                     : (horizontalBar ? PE_IndicatorArrowLeft : PE_IndicatorArrowUp);
    drawPrimitive(arrow, option, painter, widget);
    return;
  }
  case CE_ScrollBarSlider:
    drawMetalButton(painter, option->rect, false, state & State_Horizontal, false, false);
    return;
  case CE_Splitter:
    drawMetalHandle(painter, option->rect);
    return;
  case CE_MenuItem:
    if (auto const* item = qstyleoption_cast<QStyleOptionMenuItem const*>(option)) {
      QStyleOptionMenuItem const plain = menuItemOnItsBackground(*item);
      QProxyStyle::drawControl(element, &plain, painter, widget);
      return;
    }
    break;
  default:
    break;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void QtMetalStyle::drawComplexControl(ComplexControl control, QStyleOptionComplex const* option, QPainter* painter,
                                      QWidget const* widget) const
{
  State const state = option->state;
  switch (control) {
  case CC_ToolButton: {
    auto const* tool = qstyleoption_cast<QStyleOptionToolButton const*>(option);
    if (!tool)
      break;
    drawMetalButton(painter, option->rect, state & (State_Sunken | State_On), true, state & State_Raised, true);
    if (tool->subControls & SC_ToolButtonMenu) {
      QStyleOption arrow = *option;
      arrow.rect = visualRect(option->direction, option->rect, subControlRect(control, option, SC_ToolButtonMenu, widget));
      drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    }
    // The label (picture and text) over the bevel.
    QStyleOptionToolButton label = *tool;
    int const frame = pixelMetric(PM_DefaultFrameWidth, option, widget);
    label.rect = subControlRect(control, option, SC_ToolButton, widget).adjusted(frame, frame, -frame, -frame);
    drawControl(CE_ToolButtonLabel, &label, painter, widget);
    return;
  }
  case CC_Slider: {
    auto const* slider = qstyleoption_cast<QStyleOptionSlider const*>(option);
    if (!slider)
      break;
    QStyleOptionSlider rest = *slider;
    rest.subControls = slider->subControls & ~SC_SliderHandle;
    if (rest.subControls)
      QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    if (slider->subControls & SC_SliderHandle) {
      QRect const handle = subControlRect(control, option, SC_SliderHandle, widget);
      if (handle.isValid())
        drawMetalButton(painter, handle, false, slider->orientation == Qt::Horizontal, false, false);
    }
    return;
  }
  case CC_ComboBox: {
    // The drop-down list takes the list-box colour, once.
    if (auto const* combo = qobject_cast<QComboBox const*>(widget)) {
      QAbstractItemView* list = combo->view();
      QColor const wanted(kListBoxBackground);
      if (list && list->palette().color(QPalette::Base) != wanted) {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, wanted);
        list->setPalette(palette);
      }
    }
    QRect const r = option->rect;
    bool const enabled = state & State_Enabled;
    qDrawWinPanel(painter, r, option->palette, true,
                  &option->palette.brush(enabled ? QPalette::Base : QPalette::Window));
    int const x2 = r.right();
    int const y1 = r.top();
    int const y2 = r.bottom();
    drawMetalButton(painter, QRect(x2 - 17, y1 + 2, 16, r.height() - 4), state & State_Sunken, true, false, false);
    QStyleOption arrow = *option;
    arrow.rect = QRect(QPoint(x2 - 15, y1 + 4), QPoint(x2 - 4, y2 - 4));
    arrow.state = enabled ? State_Enabled : State_None;
    drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    // The label takes the highlight's text colour while the box has the focus: give it the highlight behind.
    auto const* box = qstyleoption_cast<QStyleOptionComboBox const*>(option);
    if (box && (state & State_HasFocus) && !box->editable) {
      painter->fillRect(subControlRect(CC_ComboBox, box, SC_ComboBoxEditField, widget),
                        option->palette.brush(QPalette::Highlight));
      painter->setPen(option->palette.color(QPalette::HighlightedText));
      painter->setBackground(option->palette.brush(QPalette::Highlight));
    }
    return;
  }
  default:
    break;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// ---- Outside the style ----

QColor QtMetalStyle::ColorLine(QColor const& from, QColor const& to, int i, int n)
{
  if (n == 0)
    return from;
  // 64 bits: i * i alone passes 2^31 on a large widget.
  qint64 const weight = qint64(i) * i;
  qint64 const whole = qint64(n) * n;
  auto blend = [&](int start, int end) { return int(start + (end - start) * weight / whole); };
  return QColor(blend(from.red(), to.red()), blend(from.green(), to.green()), blend(from.blue(), to.blue()));
}

void QtMetalStyle::DrawBackGradient(QPainter* painter, QWidget const* widget, QRect const& rect)
{
  QColor const background = widget->palette().color(widget->backgroundRole());
  if (background == QColor(Qt::white))
    DrawBackGradient(Qt::white, QColor(199, 220, 239), painter, widget, rect);
  else
    DrawBackGradient(background, background.darker(150), painter, widget, rect);
}

void QtMetalStyle::DrawBackGradient(QColor const& from, QColor const& to, QPainter* painter, QWidget const* widget,
                                    QRect const& rect)
{
  if (!painter || !widget || rect.isEmpty())
    return;
  QPointF const origin = painter->combinedTransform().map(-painter->brushOrigin());
  int const offset = qRound(origin.x()) + qRound(origin.y());
  int const span = widget->width() + widget->height();
  int const width = rect.width();
  int const height = rect.height();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setClipRect(rect, Qt::IntersectClip);
  // One line per diagonal x + y = rect.x + rect.y + i, coloured by where that diagonal lies in the widget.
  for (int i = 0; i < width + height; ++i) {
    QPoint const start = i < height ? QPoint(rect.x(), rect.y() + i) : QPoint(rect.x() + i - height, rect.bottom() + 1);
    QPoint const end = i < width ? QPoint(rect.x() + i, rect.y()) : QPoint(rect.right() + 1, rect.y() + i - width);
    painter->setPen(QPen(ColorLine(from, to, start.x() + start.y() + offset, span), 1));
    painter->drawLine(start, end);
  }
  painter->restore();
}

void QtMetalStyle::FixButtonText(QWidget* widget)
{
  if (qstrcmp(QApplication::style()->metaObject()->className(), "QtMetalStyle") == 0)
    QtColor::OverrideButtonText(widget, Qt::white);
}
