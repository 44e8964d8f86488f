/*
 * Decides once, at start, whether its object stays visible; nothing here shows it again.
 */
#include "services/PlatformSpecific.h"

#include "display/Util.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

void PlatformSpecific::Describe(TypeBuilder<PlatformSpecific>& t) {
    t.field("android", &PlatformSpecific::android)
        .field("ios", &PlatformSpecific::ios)
        .field("kindle", &PlatformSpecific::kindle);
}

void PlatformSpecific::OnStart() {
    if (!android && kindle) gameObject().SetActive(false);
    // Objects with kindle set pass this test on any device.
    if (!kindle && Util::IsKindle()) gameObject().SetActive(false);
}
