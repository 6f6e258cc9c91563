// The makers of controls' windows, found by class or by the nearest class a control derives from.
#include "peer_maker.h"

#include "brisk/class_registry.h"

namespace brisk::win32 {

namespace {
// Constant-initialised, so that makers declared while the program's statics are set up always
// find it ready.
constinit const PeerMaker* declared = nullptr;
} // namespace

PeerMaker::PeerMaker(const ClassInfo& forClass, Make make) noexcept
    : forClass_(forClass), make_(make), next_(declared) {
    declared = this;
}

const PeerMaker* PeerMaker::For(const ClassInfo& info) {
    for (const ClassInfo* c = &info; c; c = c->parent)
        for (const PeerMaker* m = declared; m; m = m->next_)
            if (&m->forClass_ == c) return m;
    return nullptr;
}

} // namespace brisk::win32
