// Components: named objects that own the components created with them as owner.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brisk {

// Root of the class tree; event handlers receive the sender as a TObject.
class TObject {
  public:
    virtual ~TObject() = default;
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    // The class name as written in stored window definitions.
    virtual std::string ClassName() const = 0;
};

class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* owner) : owner_(owner) {}
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Creates a component owned by this one; it is destroyed with its owner, in reverse order of
    // creation.
    template <class T, class... Args> T& CreateOwned(Args&&... args) {
        auto owned = std::make_unique<T>(this, std::forward<Args>(args)...);
        T& result = *owned;
        components_.push_back(std::move(owned));
        return result;
    }
    // Takes ownership of an already made component (the definition loader creates by class name).
    TComponent& Adopt(std::unique_ptr<TComponent> component);
    // Destroys one owned component: at once, or while an event is being handled, once that
    // event has returned (it leaves this component's list at once either way).
    void DestroyOwned(TComponent& component);

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent& Component(int index) const {
        return *components_.at(static_cast<std::size_t>(index));
    }
    // The owned component with this name (case-insensitive), or nullptr.
    TComponent* FindComponent(std::string_view name) const;
    // Typed look-up by name: nullptr when there is none of that name or it is of another class.
    template <class T> T* FindComponentOf(std::string_view name) const {
        return dynamic_cast<T*>(FindComponent(name));
    }

  protected:
    // Destroys every owned component, last created first. Controls call it before releasing their
    // own window so that children go first.
    void DestroyComponents();
    // Called once a stored definition has been applied to this component.
    virtual void Loaded() {}
    friend class DefinitionLoader;

  private:
    TComponent* owner_;
    std::string name_;
    std::vector<std::unique_ptr<TComponent>> components_;
};

// Names compare without regard to ASCII case, as in stored definitions.
bool SameName(std::string_view a, std::string_view b);

// Orders names without regard to ASCII case (for maps keyed by name).
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

} // namespace brisk
