// Making a loaded tree's nodes anew in the order the list shows them.
//
// Loading makes nodes in the order of newsrc's lines, so the nodes that stand
// next to each other in the tree lie scattered over the heap: walking a
// million of them in display order, as opening a whole folder, closing it,
// searching and quitting do, waits for memory at almost every node. Made
// again in tree order, neighbours share cache lines and the walks read
// memory in order.
#pragma once

class CHierNewsGroup;

// Replaces every node below pFolder (not pFolder itself) by a copy made in
// depth-first order, then frees the old ones; below a folder with arenas the
// copies go into a new node arena and the old one is released whole. The
// records stay where they are: the walks that open and close folders do not
// read them, and copying them too cost as much again. Nothing may hold a
// pointer into the subtree: the list boxes must not show it yet.
void PackInTreeOrder(CHierNewsGroup* pFolder);
