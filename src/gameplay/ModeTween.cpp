/*
 * Starts a back-and-forth scaling on one button at once and on the other 0.8 seconds later, the
 * length of one swing, so the second sets off as the first turns back.
 */
#include "gameplay/ModeTween.h"

#include "platform/Ease.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"

void ModeTween::Breathe(GameObject& o) {
    TweenSettings s;
    s.time = 0.8f;
    s.ease = Ease::easeInOutBack;
    s.loop = TweenLoop::pingPong;
    Tweens::ScaleTo(o, {-2.8f, -2.8f, 0.01f}, s);
}

void ModeTween::OnStart() {
    if (GameObject* o = casualObj.Get()) Breathe(*o);
    Invoke("levelTween", 0.8f);
}

void ModeTween::levelTween() {
    if (GameObject* o = levelObj.Get()) Breathe(*o);
}

void ModeTween::Describe(TypeBuilder<ModeTween>& t) {
    t.field("casualObj", &ModeTween::casualObj)
        .field("levelObj", &ModeTween::levelObj)
        .call("levelTween", &ModeTween::levelTween);
}
