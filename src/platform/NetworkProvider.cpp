/*
 * Builds the two network providers: Avahi over the given connection, and SMB.
 */
#include "NetworkProvider.h"

#include "AvahiNetwork.h"
#include "SmbNetwork.h"

NetworkProviders systemNetworkProviders(std::shared_ptr<AvahiConnection> avahi)
{
    return {std::make_shared<AvahiNetwork>(std::move(avahi)), std::make_shared<SmbNetwork>()};
}
