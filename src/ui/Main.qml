import QtQuick
import QtQuick.Controls.Material

ApplicationWindow {
    id: window

    width: 500
    height: 1000
    visible: true
    title: "Tamsel"
}
