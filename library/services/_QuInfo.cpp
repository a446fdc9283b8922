/*
 * Builds the info object with its fixed texts and keeps the single instance in one owning pointer
 * that creating, freeing and reading share.
 */
#include "library/services/_QuInfo.h"
#include <memory>

namespace qu {

TQuInfo::TQuInfo(QObject* parent)
    : QObject(parent),
      name_(QStringLiteral("Quendal VCL")),
      version_(QStringLiteral("V 2.40")),
      copyright_(QStringLiteral("Copyright (c) The Quendal developers. All rights reserved.")),
      mail_(QStringLiteral("support@quendal.example")),
      www_(QStringLiteral("https://www.quendal.example"))
{
}

namespace {

std::unique_ptr<TQuInfo>& Shared()
{
    static std::unique_ptr<TQuInfo> info;
    return info;
}

} // namespace

void CreateSharedQuInfo()
{
    // Replacing an existing object would invalidate pointers already handed out.
    if (!Shared())
        Shared() = std::make_unique<TQuInfo>();
}

// Pointers from SharedQuInfo dangle afterwards; without an object this does nothing.
void FreeSharedQuInfo() { Shared().reset(); }

TQuInfo* SharedQuInfo()
{
    CreateSharedQuInfo();
    return Shared().get();
}

} // namespace qu
