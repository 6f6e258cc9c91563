// What every control tells assistive technology the same way: its name, its states through its
// parents, its place on screen, hit testing and navigation among its parts.
#include "brisk/control.h"

#include <limits>

namespace brisk {

namespace {

TPoint Centre(const TRect& r) {
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// Whether `to` lies wholly beyond `from` in the direction, and how far their centres are apart.
std::optional<long long> DistanceInDirection(const TRect& from, const TRect& to,
                                             AccessibleNavigation direction) {
    bool beyond = false;
    switch (direction) {
    case AccessibleNavigation::Up:
        beyond = to.Bottom <= from.Top;
        break;
    case AccessibleNavigation::Down:
        beyond = to.Top >= from.Bottom;
        break;
    case AccessibleNavigation::Left:
        beyond = to.Right <= from.Left;
        break;
    case AccessibleNavigation::Right:
        beyond = to.Left >= from.Right;
        break;
    default:
        return std::nullopt;
    }
    if (!beyond) return std::nullopt;
    const TPoint a = Centre(from);
    const TPoint b = Centre(to);
    const long long dx = b.X - a.X;
    const long long dy = b.Y - a.Y;
    return dx * dx + dy * dy;
}

} // namespace

void TControl::SetAccessibleName(std::string name) {
    if (name == accessibleName_) return;
    accessibleName_ = std::move(name);
    Announce(AccessibleEvent::NameChanged);
}

std::optional<AccessibleElement> TControl::DescribeAccessible(AccessibleChild child) const {
    if (child < AccessibleSelf || child > AccessibleChildCount()) return std::nullopt;
    // A control is unavailable or invisible when it or any of its parents is.
    AccessibleState inherited = AccessibleState::None;
    for (const TControl* c = this; c; c = c->Parent()) {
        if (!c->Enabled()) inherited = inherited | AccessibleState::Unavailable;
        if (!c->Visible()) inherited = inherited | AccessibleState::Invisible;
    }
    const TPoint origin = ClientToScreen({0, 0});
    AccessibleElement element;
    if (child == AccessibleSelf) {
        element.Name = accessibleName_.empty() ? DefaultAccessibleName() : accessibleName_;
        element.Bounds = TRect::FromBounds(origin.X, origin.Y, Width(), Height());
        DescribeSelf(element);
    } else {
        TRect place{};
        DescribePart(child, element, place);
        element.Bounds = place.Offset(origin);
    }
    element.States = element.States | inherited;
    return element;
}

void TControl::DescribeSelf(AccessibleElement& element) const {
    element.Role = AccessibleRole::Client;
}

std::optional<AccessibleChild> TControl::AccessibleHitTest(TPoint screen) const {
    const auto self = DescribeAccessible();
    if (!self || !self->Bounds.Contains(screen)) return std::nullopt;
    for (AccessibleChild child = 1; child <= AccessibleChildCount(); ++child)
        if (DescribeAccessible(child)->Bounds.Contains(screen)) return child;
    return AccessibleSelf;
}

std::optional<AccessibleChild> TControl::AccessibleNavigate(AccessibleChild from,
                                                            AccessibleNavigation direction) const {
    const int count = AccessibleChildCount();
    if (from < AccessibleSelf || from > count) return std::nullopt;
    if (from == AccessibleSelf) {
        if (count == 0) return std::nullopt;
        if (direction == AccessibleNavigation::FirstChild) return 1;
        if (direction == AccessibleNavigation::LastChild) return count;
        return std::nullopt;
    }
    switch (direction) {
    case AccessibleNavigation::Next:
        return from < count ? std::optional{from + 1} : std::nullopt;
    case AccessibleNavigation::Previous:
        return from > 1 ? std::optional{from - 1} : std::nullopt;
    case AccessibleNavigation::FirstChild:
    case AccessibleNavigation::LastChild:
        return std::nullopt; // a part has no parts
    default:
        break;
    }
    // By place: the nearest other part that lies wholly beyond this one in that direction.
    const TRect here = DescribeAccessible(from)->Bounds;
    std::optional<AccessibleChild> best;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (AccessibleChild other = 1; other <= count; ++other) {
        if (other == from) continue;
        const auto distance =
            DistanceInDirection(here, DescribeAccessible(other)->Bounds, direction);
        if (distance && *distance < bestDistance) {
            best = other;
            bestDistance = *distance;
        }
    }
    return best;
}

bool TControl::DoAccessibleDefaultAction(AccessibleChild child) {
    const auto element = DescribeAccessible(child);
    if (!element || element->DefaultAction.empty() ||
        Has(element->States, AccessibleState::Unavailable | AccessibleState::Invisible))
        return false;
    RunDefaultAction(child);
    return true;
}

void TControl::Announce(AccessibleEvent event, AccessibleChild child) const {
    // A control still loading its definition is being built, not changed: nothing to announce.
    if (peer_ && !loading_) peer_->Announce(event, child);
}

} // namespace brisk
