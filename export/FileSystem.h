// The file-system object every export step goes through, made when it is missing.
#pragma once

#include "platform/core/Err.h"
#include "platform/files/FileSystemObject.h"
#include "shared/FileModule.h"
#include "shared/SharedObjects.h"

namespace pw {

// so.objFSO, made first when missing; raises error 91 when none can be made.
inline files::FileSystemObject& FileSystem(SharedObjects& so) {
    FileModule::Initialize(so);
    if (!so.objFSO) throw ObjectNotSet("objFSO");
    return *so.objFSO;
}

}  // namespace pw
