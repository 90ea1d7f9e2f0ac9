#include "NetworkProvider.h"

#include "AvahiNetwork.h"
#include "SmbNetwork.h"

NetworkProviders systemNetworkProviders()
{
    return {std::make_shared<AvahiNetwork>(), std::make_shared<SmbNetwork>()};
}
