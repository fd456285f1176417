#include "windows/BrowserConfigurator.h"

BrowserConfigurator::BrowserConfigurator() = default;

BrowserConfigurator::~BrowserConfigurator() = default;

void BrowserConfigurator::getURLs(XString2XStringMap&)
{
}
