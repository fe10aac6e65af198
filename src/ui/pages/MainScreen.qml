import QtQuick
import Tamsel

// The working screen of the application.
Rectangle {
    objectName: "mainScreen"
    color: Theme.background
}
