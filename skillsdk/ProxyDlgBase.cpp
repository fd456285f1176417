/*
 * Builds the connection settings form in code: three group boxes and a button row stacked in one
 * column. The constructor creates the widgets, wires them to slots and then has languageChange
 * fill in the texts. Choices and buttons lead to virtual slots; enableWidgets and help only log a
 * warning here, and a derived dialog supplies their work. Nothing here reads or stores a setting;
 * the widgets are reachable through public pointers.
 */
#include "skillsdk/ProxyDlgBase.h"

#include "controls/OutsideText.h"
#include "controls/QtMIMEfactory.h"
#include "skillsdk/FormButton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// The parent deletes the widget, so callers must not delete the returned pointer. The object name,
// which matches the member's name, is what findChild or a style sheet can find the widget by.
template <class Widget>
Widget* makeProxyWidget(QWidget* parent, char const* objectName)
{
  auto* const widget = new Widget(parent);
  widget->setObjectName(QString::fromLatin1(objectName));
  return widget;
}

// A label indented 20 pixels and its field, in a row of the proxy group.
QHBoxLayout* indentedRow(QLabel* label, QLineEdit* field)
{
  // The row has no parent yet: the caller must add it to a layout, which then owns it.
  auto* const row = new QHBoxLayout;
  row->addSpacing(20);
  row->addWidget(label);
  row->addWidget(field, 1);
  return row;
}
} // namespace

ProxyDlgBase::ProxyDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f) : QDialog(parent, f)
{
  setObjectName(QString::fromUtf8(name ? name : "ProxyDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  auto* const layout = new QVBoxLayout(this);

  // Radio buttons exclude one another among those with the same parent. Parenting the two
  // connection types to this box and the five proxy choices to the next keeps the two selections
  // independent; with one common parent, picking a proxy would clear the connection type.
  GroupBox8 = makeProxyWidget<QGroupBox>(this, "GroupBox8");
  auto* const connection = new QVBoxLayout(GroupBox8);
  mDialupConnection = makeProxyWidget<QRadioButton>(GroupBox8, "mDialupConnection");
  mDirectConnection = makeProxyWidget<QRadioButton>(GroupBox8, "mDirectConnection");
  connection->addWidget(mDialupConnection);
  connection->addWidget(mDirectConnection);
  layout->addWidget(GroupBox8);

  GroupBox7 = makeProxyWidget<QGroupBox>(this, "GroupBox7");
  auto* const proxy = new QVBoxLayout(GroupBox7);
  mNoProxy = makeProxyWidget<QRadioButton>(GroupBox7, "mNoProxy");
  mUseMSIEsettings = makeProxyWidget<QRadioButton>(GroupBox7, "mUseMSIEsettings");
  mUseNetscapeSettings = makeProxyWidget<QRadioButton>(GroupBox7, "mUseNetscapeSettings");
  mUseAutomaticScript = makeProxyWidget<QRadioButton>(GroupBox7, "mUseAutomaticScript");
  TextLabel1 = makeProxyWidget<QLabel>(GroupBox7, "TextLabel1");
  mAutoScriptURLedit = makeProxyWidget<QLineEdit>(GroupBox7, "mAutoScriptURLedit");
  mUseManualSettings = makeProxyWidget<QRadioButton>(GroupBox7, "mUseManualSettings");
  TextLabel2 = makeProxyWidget<QLabel>(GroupBox7, "TextLabel2");
  mServerEdit = makeProxyWidget<QLineEdit>(GroupBox7, "mServerEdit");
  TextLabel3 = makeProxyWidget<QLabel>(GroupBox7, "TextLabel3");
  mPortEdit = makeProxyWidget<QLineEdit>(GroupBox7, "mPortEdit");
  // A port has at most five digits (65535), so this field stays narrow and the server field, with
  // its stretch, takes the rest of the row.
  mPortEdit->setMaximumWidth(60);
  proxy->addWidget(mNoProxy);
  proxy->addWidget(mUseMSIEsettings);
  proxy->addWidget(mUseNetscapeSettings);
  proxy->addWidget(mUseAutomaticScript);
  proxy->addLayout(indentedRow(TextLabel1, mAutoScriptURLedit));
  proxy->addWidget(mUseManualSettings);
  QHBoxLayout* const server = indentedRow(TextLabel2, mServerEdit);
  server->addWidget(TextLabel3);
  server->addWidget(mPortEdit);
  proxy->addLayout(server);
  layout->addWidget(GroupBox7);

  SecurityGroupBox = makeProxyWidget<QGroupBox>(this, "SecurityGroupBox");
  auto* const security = new QVBoxLayout(SecurityGroupBox);
  mSecurityCheckBox = makeProxyWidget<QCheckBox>(SecurityGroupBox, "mSecurityCheckBox");
  mSecurityOverrideNote = makeProxyWidget<QLabel>(SecurityGroupBox, "mSecurityOverrideNote");
  mSecurityOverrideNote->setWordWrap(true);
  mSecurityOverrideNote->setIndent(20);
  // Hidden explicitly, so showing the dialog does not bring the note up; it stays out of sight
  // until something shows it by itself.
  mSecurityOverrideNote->hide();
  security->addWidget(mSecurityCheckBox);
  security->addWidget(mSecurityOverrideNote);
  layout->addWidget(SecurityGroupBox);

  auto* const buttons = new QHBoxLayout;
  buttons->addStretch();
  mOKbutton = AddFormButton(this, buttons, "mOKbutton", "ok.png");
  mCancelButton = AddFormButton(this, buttons, "mCancelButton", "cancel.png");
  mHelpButton = AddFormButton(this, buttons, "mHelpButton", "help.png");
  layout->addLayout(buttons);

  // A pointer to a virtual member still calls the object's own override, so OK runs a derived
  // accept, such as the one ProxyDlg declares.
  connect(mOKbutton, &QPushButton::clicked, this, &QDialog::accept);
  connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(mHelpButton, &QPushButton::clicked, this, &ProxyDlgBase::help);
  // Both buttons send toggled when the choice moves. Going from mNoProxy to mUseManualSettings
  // calls enableWidgets with 0 for the one switched off and with 2 for the one switched on, the
  // numbers of Qt::Unchecked and Qt::Checked. The argument does not say which button changed, so
  // an override has to ask the buttons.
  for (QRadioButton* const choice : {mNoProxy, mUseMSIEsettings, mUseNetscapeSettings, mUseAutomaticScript,
                                     mUseManualSettings})
    connect(choice, &QRadioButton::toggled, this, [this](bool on) { enableWidgets(on ? 2 : 0); });
  // Inside this constructor the virtual call reaches this class's version, even if a derived
  // dialog overrides it. It has to come after the widgets exist and before the resize, since the
  // texts affect the minimum size.
  languageChange();
  // The larger value counts in each direction: a hint of 420 by 380 opens at 420 by 395.
  resize(minimumSizeHint().expandedTo(QSize(393, 395)));
}

void ProxyDlgBase::enableWidgets(int)
{
  qWarning("ProxyDlgBase::enableWidgets(int): Not implemented yet");
}

void ProxyDlgBase::help()
{
  qWarning("ProxyDlgBase::help(): Not implemented yet");
}

// Sets texts on existing widgets and creates none, so it can run again when the language changes.
// The letters marked with an ampersand (d, e, f, a, t, o, c, h) all differ; a repeated one would
// make its shortcut ambiguous.
void ProxyDlgBase::languageChange()
{
  setWindowTitle(tr("Internet Connection Settings"));
  GroupBox8->setTitle(tr("Connection Type"));
  mDialupConnection->setText(tr("I use a dial-up connection to access the Internet"));
  mDialupConnection->setWhatsThis(tr("Select this option if you connect to the Internet using a modem."));
  mDirectConnection->setText(tr("I have a dedicated connection to the Internet"));
  mDirectConnection->setWhatsThis(tr("Select this option if you have a LAN, DSL, T1, Cable Modem or other connection "
                                     "to the Internet that does not use a modem (dial-up)."));
  GroupBox7->setTitle(tr("HTTP Proxy"));
  mNoProxy->setText(tr("Connect &directly to the Internet (no proxy)"));
  mNoProxy->setWhatsThis(tr("Select this option if your Internet connection does not use a proxy.  You may need to "
                            "verify this information with your IT Professional."));
  // The member names of this choice and the next differ from what is offered on screen: the
  // desktop's proxy and Firefox's.
  mUseMSIEsettings->setText(tr("Use the d&esktop's proxy settings"));
  mUseMSIEsettings->setWhatsThis(
    tr("Select this option to use the proxy that your desktop is set to: the proxy variables of your session "
       "(http_proxy, https_proxy, no_proxy), or else the network proxy of your desktop's settings."));
  mUseNetscapeSettings->setText(tr("Use &Firefox's proxy settings"));
  mUseNetscapeSettings->setWhatsThis(
    tr("Select this option if you use Firefox and want to use the proxy server set in the network settings of "
       "your default Firefox profile."));
  QString const script = tr("Select this option if you have a proxy Auto Configuration Script to setup your Internet "
                            "connection.  Enter the full path to the script in the Address field.");
  mUseAutomaticScript->setText(tr("Use &automatic configuration script"));
  mUseAutomaticScript->setWhatsThis(script);
  TextLabel1->setText(tr("Address:"));
  mAutoScriptURLedit->setWhatsThis(script);
  QString const manual = tr("Select this option if you are using a proxy server.  Enter the server address and port "
                            "number in the appropriate fields.");
  mUseManualSettings->setText(tr("Use &this proxy server"));
  mUseManualSettings->setWhatsThis(manual);
  TextLabel2->setText(tr("Server"));
  mServerEdit->setWhatsThis(manual);
  TextLabel3->setText(tr("Port"));
  mPortEdit->setWhatsThis(manual);
  SecurityGroupBox->setTitle(tr("Security Setting"));
  mSecurityCheckBox->setText(tr("Enable secure connection to server"));
  mSecurityCheckBox->setWhatsThis(
    tr("This box should always remain checked.  If you uncheck this option your Internet connection will not be "
       "secure and any data that you send over the Internet such as your password, instant messages, or documents "
       "may be compromised."));
  // Non-breaking hyphens keep the option on one line.
  OutsideText::ShowBuilt(mSecurityOverrideNote, tr("Not secured in this session, which was started with "
                                                   "&quot;&#8209;&#8209;nossl&quot;; the box applies from the next "
                                                   "start."));
  mOKbutton->setText(tr("&OK"));
  mOKbutton->setWhatsThis(tr("Click here to save your selections and close this dialog."));
  mCancelButton->setText(tr("&Cancel"));
  mCancelButton->setWhatsThis(tr("Click here to close this dialog without saving your changes."));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}
