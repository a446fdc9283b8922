/*
 * Lends out a zeroed picture, reusing one per thread while the size asked for stays the same. A
 * reused picture is not refilled on construction, so Clean has to run before destruction or the
 * next user finds old pixels.
 */
#include "platform/graphics/WorkPicture.h"
#include <algorithm>
#include <utility>

namespace qu {

namespace {

QImage& KeptPicture()
{
    thread_local QImage picture;
    return picture;
}
thread_local bool keptInUse = false;

} // namespace

TWorkPicture::TWorkPicture(QSize size, qreal ratio) : kept_(Keeps(size) && !keptInUse)
{
    QImage& work = KeptPicture();
    if (!kept_ || work.size() != size) {
        own_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (!own_.isNull())
            own_.fill(0);
        if (kept_)
            std::swap(work, own_);
    }
    picture_ = kept_ ? &work : &own_;
    picture_->setDevicePixelRatio(ratio);
    // A picture made while another holds the claim must leave that claim set.
    keptInUse = keptInUse || kept_;
}

TWorkPicture::~TWorkPicture()
{
    if (kept_)
        keptInUse = false;
}

void TWorkPicture::Clean(const std::optional<QRect>& area)
{
    if (!kept_ || picture_->isNull())
        return;
    if (!area) {
        picture_->fill(0);
        return;
    }
    // Clipping keeps the raw row writes inside the picture.
    const QRect r = area->intersected(picture_->rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(picture_->scanLine(y)) + r.left(), r.width(), 0u);
}

} // namespace qu
