#include "KQ_NET.h"

inet_struct net;

// The socket and its receive ring come with the network work; until then
// there is nothing to drain or close.
void net_listen() {}
void net_close() {}
