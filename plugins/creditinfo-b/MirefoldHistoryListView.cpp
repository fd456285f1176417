/*
 * Anchors the table's virtual destructor in one translation unit.
 */
#include "plugins/creditinfo-b/MirefoldHistoryListView.h"

MirefoldHistoryListView::~MirefoldHistoryListView() = default;
