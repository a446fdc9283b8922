/*
 * Holds the page list, created on first use so that static registrations in other source files can
 * fill it in any order.
 */
#include "gallery/Gallery.h"

namespace gallery {

std::vector<Page>& Pages()
{
    static std::vector<Page> pages;
    return pages;
}

} // namespace gallery
