/*
 * Tells the registry which component types exist and which of their members can be reached under
 * which string name. Each chain adds one type, then binds field names to member pointers and
 * method names to functions. A single guarded function runs all the chains, and a template serves
 * the two label kinds. A field binding points at the member itself and so bypasses its setter; the
 * method bindings are the way to reach setter logic.
 */
#include "platform/ui/register_render_ui.hpp"

#include "platform/core/registry.hpp"
#include "platform/input/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/follow_world.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/slider.hpp"

namespace platform {

namespace {

// Registers one label kind under the given name. Both kinds inherit their members from Label and
// add none, so a new Label field needs just one more line here to reach both.
template <class T>
void labelType(const std::string& name) {
    // The expression &Label::text is a pointer to a member of Label, not of T. The casts turn it
    // into a pointer to a member of T, the type this chain registers. The lambdas convert the
    // incoming Value to a string or a number before they call the setter.
    registry()
        .add<T>(name)
        .field("text", static_cast<std::string T::*>(&Label::text))
        .field("fontSize", static_cast<float T::*>(&Label::fontSize))
        .field("color", static_cast<Color T::*>(&Label::color))
        .field("alignment", static_cast<TextAlign T::*>(&Label::alignment))
        .field("verticalAlignment", static_cast<TextVAlign T::*>(&Label::verticalAlignment))
        .field("bold", static_cast<bool T::*>(&Label::bold))
        .field("wrap", static_cast<bool T::*>(&Label::wrap))
        .field("outlineColor", static_cast<Color T::*>(&Label::outlineColor))
        .field("raycastTarget", static_cast<bool T::*>(&Label::raycastTarget))
        .methodFn("SetText", [](T& l, const Value& v) { l.setText(valueAsString(v)); })
        .methodFn("SetAlpha", [](T& l, const Value& v) { l.setAlpha(valueAsFloat(v)); });
}

}  // namespace

// The flag is set before the first chain runs, so a later call returns at once and adds no type
// twice. InputField names this function as a friend, which is what lets the last chain bind the
// private text_; moving that chain into another function would lose the access.
void registerRenderUiComponents() {
    static bool done = false;
    if (done) return;
    done = true;

    // An unset target is valid data: follow() then leaves the object where it is.
    registry()
        .add<FollowWorldObject>("FollowWorldObject")
        .field("target", &FollowWorldObject::target)
        .field("offset", &FollowWorldObject::offset);
    registry()
        .add<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor);

    registry()
        .add<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
        .field("size", &SpriteRenderer::size)
        .field("pivot", &SpriteRenderer::pivot)
        .field("maskInteraction", &SpriteRenderer::maskInteraction)
        .field("drawScale", &SpriteRenderer::drawScale)
        .method("SetAlpha", &SpriteRenderer::setAlpha)
        .method("SetDrawScaleX", &SpriteRenderer::setDrawScaleX)
        .method("SetDrawScaleY", &SpriteRenderer::setDrawScaleY)
        .method("SetSprite", &SpriteRenderer::setSprite);

    registry()
        .add<SpriteMask>("SpriteMask")
        .field("size", &SpriteMask::size)
        .field("backSortingLayerName", &SpriteMask::backSortingLayerName)
        .field("frontSortingLayerName", &SpriteMask::frontSortingLayerName);

    // The offset is declared in the base class Collider2D, so its pointer is cast to the concrete
    // collider type, as for the labels.
    registry()
        .add<BoxCollider2D>("BoxCollider2D")
        .field("size", &BoxCollider2D::size)
        .field("offset", static_cast<Vec2 BoxCollider2D::*>(&Collider2D::offset));
    registry()
        .add<CircleCollider2D>("CircleCollider2D")
        .field("radius", &CircleCollider2D::radius)
        .field("offset", static_cast<Vec2 CircleCollider2D::*>(&Collider2D::offset));

    registry()
        .add<Canvas>("Canvas")
        .field("referenceWidth", &Canvas::referenceWidth)
        .field("referenceHeight", &Canvas::referenceHeight)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);

    registry()
        .add<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .method("SetAlpha", &CanvasGroup::setAlpha);

    // Values from data can be overwritten at run time: the list layouts write the sizeDelta of
    // their owner, and Slider::refresh() writes the anchors of its fill and handle.
    registry()
        .add<UIRect>("UIRect")
        .field("anchorMin", &UIRect::anchorMin)
        .field("anchorMax", &UIRect::anchorMax)
        .field("pivot", &UIRect::pivot)
        .field("sizeDelta", &UIRect::sizeDelta);

    // SetFillAmount clamps to 0..1, but the fillAmount field is the raw member, so data must
    // already be in range: 1.5 passed to the method stores 1, while 1.5 in the field stays 1.5.
    registry()
        .add<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("preserveAspect", &Image::preserveAspect)
        .field("raycastTarget", &Image::raycastTarget)
        .method("SetFillAmount", &Image::setFillAmount)
        .method("SetAlpha", &Image::setAlpha)
        .method("SetSprite", &Image::setSprite);

    // The data name differs from the class name here. Data refers to the string, so it must stay
    // the same if the class is renamed.
    labelType<LegacyText>("Text");
    labelType<RichText>("RichText");

    registry().add<Button>("Button").field("interactable", &Button::interactable).field("onClick", &Button::onClick);

    // The value field writes value_ without constraining it or firing onValueChanged. SetValue
    // does both and also moves the fill and the handle: with a range of 0..10, SetValue with 12
    // stores 10.
    registry()
        .add<Slider>("Slider")
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value_)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("direction", &Slider::direction)
        .field("interactable", &Slider::interactable)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("SetValue", &Slider::setValue);

    // Content must be a descendant of the ScrollView's object, or geometry() returns nothing and
    // the view does not scroll. Velocity and drag state are run-time only and are not bound.
    registry()
        .add<ScrollView>("ScrollView")
        .field("content", &ScrollView::content)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("inertia", &ScrollView::inertia)
        .field("decelerationRate", &ScrollView::decelerationRate);

    // The text field writes text_ unfiltered. InputField::start() later passes it through
    // setTextWithoutNotify, so the limit applies whatever order the fields were loaded in:
    // "abcdef" with a limit of 3 becomes "abc", and no event fires.
    registry()
        .add<InputField>("InputField")
        .field("text", &InputField::text_)
        .field("textLabel", &InputField::textLabel)
        .field("placeholder", &InputField::placeholder)
        .field("characterLimit", &InputField::characterLimit)
        .field("interactable", &InputField::interactable)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit)
        .methodFn("SetText", [](InputField& f, const Value& v) { f.setText(valueAsString(v)); });
}

}  // namespace platform
