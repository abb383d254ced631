#include "platform/com/Activation.h"

#include "platform/core/AsciiText.h"
#include "platform/core/Err.h"

namespace pw::com {

namespace {
Err CannotCreate(const std::string& progId) {
    return Err(errnum::CannotCreateObject, "ActiveX component can't create object", progId);
}
}  // namespace

std::string Activation::Key(const std::string& progId) {
    return LowerAscii(progId);
}

void Activation::Register(const std::string& progId, Factory factory) { factories_[Key(progId)] = std::move(factory); }

void Activation::Unregister(const std::string& progId) { factories_.erase(Key(progId)); }

void Activation::RegisterRunning(const std::string& progId, ObjectPtr object) { running_[Key(progId)] = std::move(object); }

void Activation::RevokeRunning(const std::string& progId) { running_.erase(Key(progId)); }

ObjectPtr Activation::CreateObject(const std::string& progId) const {
    auto it = factories_.find(Key(progId));
    if (it == factories_.end() || !it->second) throw CannotCreate(progId);
    ObjectPtr object = it->second();
    if (!object) throw CannotCreate(progId);
    return object;
}

ObjectPtr Activation::GetObject(const std::string& progId) const {
    auto it = running_.find(Key(progId));
    if (it == running_.end() || !it->second) throw CannotCreate(progId);
    return it->second;
}

}  // namespace pw::com
