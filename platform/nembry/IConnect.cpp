/*
 * Answers whether the network can be used and opens help files on a desktop that follows the XDG
 * tools. The connected state is either forced through Msource or worked out from the service's
 * address and the network interfaces, without sending anything. The connection type is a stored
 * setting that the connected state does not consult. Both values are atomic, so threads may read
 * and change them without a lock.
 */
#include "platform/nembry/IConnect.h"

#include "network/ServerComm.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/Buffer.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"

#include <QFileInfo>

#include <QHostAddress>
#include <QNetworkInterface>
#include <QString>

std::atomic<IConnect::Source> IConnect::Msource{IConnect::kSystemState};

namespace
{
std::atomic<IConnect::Type> connectionType{IConnect::kDirect};

// The service's address as already known, without discovering it (which would itself need the
// network): the address in use, else the default one.
QString knownServiceHost()
{
  QString address = QString::fromUtf8(ServerComm::MremoteServerPort.getConst());
  if (address.isEmpty())
    address = QString::fromUtf8(ServerComm::MdefaultServerPort.getConst());
  // A bracketed IPv6 address: "[::1]:80" has its "]" at 4, so three characters from 1 give "::1".
  if (address.startsWith(QLatin1Char('[')))
    return address.mid(1, address.indexOf(QLatin1Char(']')) - 1);
  int const colon = address.lastIndexOf(QLatin1Char(':'));
  // A single colon separates the port, so "host:80" gives "host". Several colons mean a bare IPv6
  // address, which is kept whole.
  return colon > 0 && address.indexOf(QLatin1Char(':')) == colon ? address.left(colon) : address;
}

bool serviceIsOnThisComputer()
{
  QString const host = knownServiceHost();
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
    return true;
  // This parses literal addresses and looks up no names; any other host name gives a null address
  // and counts as remote.
  QHostAddress const address(host);
  return !address.isNull() && address.isLoopback();
}

bool hasRoutableInterface()
{
  for (QNetworkInterface const& network : QNetworkInterface::allInterfaces())
  {
    QNetworkInterface::InterfaceFlags const flags = network.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
        flags.testFlag(QNetworkInterface::IsLoopBack))
      continue;
    for (QNetworkAddressEntry const& entry : network.addressEntries())
    {
      QHostAddress const ip = entry.ip();
      // Link-local addresses are assigned without a router, so they do not show that other
      // networks can be reached.
      if (!ip.isLoopback() && !ip.isLinkLocal() && !ip.isNull())
        return true;
    }
  }
  return false;
}
} // namespace

bool IConnect::IsConnected()
{
  switch (Msource.load())
  {
  case kAlwaysConnected:
    return true;
  case kNeverConnected:
    return false;
  case kSystemState:
    break;
  }
  // A service on this computer needs no network, so the interfaces are not looked at then.
  return serviceIsOnThisComputer() || hasRoutableInterface();
}

bool IConnect::InitiateDialUpConnection(bool)
{
  return false;
}

void IConnect::SetConnectionType(Type type)
{
  // Any value other than kDialUp is stored as kDirect.
  connectionType = type == kDialUp ? kDialUp : kDirect;
}

IConnect::Type IConnect::GetConnectionType()
{
  return connectionType.load();
}

void IConnect::DisplayHelpContents(QWidget* window, char const* path)
{
  QString const whole = QString::fromUtf8(path ? path : "");
  // The path may name a page inside the file: "guide.chm::/intro.htm" gives "guide.chm", and the
  // page is dropped.
  int const pageAt = whole.indexOf(QStringLiteral("::/"));
  QString const file = pageAt < 0 ? whole : whole.left(pageAt);
  Buffer viewer;
  XStringList const query("xdg-mime", "query", "default", "application/vnd.ms-htmlhelp");
  // The query can succeed and print nothing when no program is registered, so its output must be
  // non-empty too.
  bool const known = XProcess::Run(query, &viewer) == 0 &&
                     !QByteArray(viewer.getConst(), qsizetype(viewer.getCapacity())).trimmed().isEmpty();
  if (known && QFileInfo(file).isFile())
  {
    XStringList const opening("xdg-open", XProcess::AsPathArgument(file.toUtf8().constData()).getConst());
    // If the start fails, control goes on to the message, so the user still learns where the file
    // is.
    if (XProcess::Start(opening) > 0)
      return;
  }
  QString const text = !QFileInfo(file).isFile()
                         ? QObject::tr("The help file could not be found:\n%1").arg(file)
                         : QObject::tr("No program to show compiled HTML help is installed. The help is in the "
                                       "file:\n%1").arg(file);
  ModalQuestion::Box(QMessageBox::Information, window, QObject::tr("Help"), text);
}
