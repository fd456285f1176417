#pragma once
// The PDF documents that the digital-file store makes of scanned pages: each page one picture,
// drawn over the whole page, which is as large as the picture at the resolution it carries (72
// dots per inch when it carries none). The pictures are kept as their pixels, losslessly.
#include <QImage>

#include <string>
#include <vector>

namespace PagesPdf {

// The worker's program; empty (as it starts): VeskPagesPdfWorker beside the running program, else
// on the search path. A setting for tests.
extern std::string MworkerProgram;

// The document pdf (empty: a new one) with one page more for each picture, in order, after its
// own. pictures: the bytes of image files (PNG, BMP, ...). Throws std::runtime_error saying what
// could not be read: a picture (by its place in the list, from 1) or the document.
std::string Append(std::string const& pdf, std::vector<std::string> const& pictures);

// The pictures of the document's pages, in page order: of each page the first picture its
// resources name, when it is one of the kinds Append writes (8-bit grey or colour); other pages
// are left out. Throws std::runtime_error when the document cannot be read.
std::vector<QImage> Pictures(std::string const& pdf);

} // namespace PagesPdf
