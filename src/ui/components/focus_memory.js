.pragma library

// What the pop-ups that hand the keyboard focus back share: where it last was outside any
// pop-up, and the pop-ups shown now. A pop-up opened from another (a sheet after the chooser
// that opened it) gives the focus back to where the first one came from.

let outside = { item: null, shown: false }
const shown = []

function isInsideShown(item) {
    for (let at = item; at; at = at.parent) {
        if (shown.indexOf(at) >= 0)
            return true
    }
    return false
}

function opened(popupItem) {
    if (shown.indexOf(popupItem) < 0)
        shown.push(popupItem)
}

function closed(popupItem) {
    const at = shown.indexOf(popupItem)
    if (at >= 0)
        shown.splice(at, 1)
}

// `shown`: the focus was shown there, as after Tab.
function remember(item, shown) {
    outside = { item: item, shown: shown }
}

function recall() {
    return outside
}
