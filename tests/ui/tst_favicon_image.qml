import QtQuick
import QtTest
import Tamsel

// What an account's icon shows for each combination of its own image, its predefined icon and
// its name. Favicon fetches themselves run against a local HTTPS server in favicon_fetch_test.
Item {
    id: root

    width: 200
    height: 200

    TestCase {
        id: testCase

        name: "FaviconImage"
        when: windowShown

        Component { id: faviconImage; FaviconImage {} }

        // A 2 x 2 PNG, so a "loading" image settles without the network.
        readonly property string pngAddress: "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAEUlEQVR4nGNQnPb5PwgzwBgAWegKpQoU3SMAAAAASUVORK5CYII="
        readonly property string missingAddress: "file:///nonexistent/tamsel/icon.png"
        readonly property int keyGlyph: 0xe73c
        readonly property int lockGlyph: 0xe897
        readonly property int creditCardGlyph: 0xe870

        function compareColor(actual, expected, what) {
            compare(Qt.tint(actual, "transparent").toString(),
                    Qt.tint(expected, "transparent").toString(), what)
        }

        function test_drawingOrder_data() {
            return [
                { tag: "own image loads", props: { customIconUrl: pngAddress,
                      predefinedIcon: lockGlyph, name: "Example" },
                  settles: true, source: pngAddress, image: true, glyph: false, codePoint: lockGlyph },
                { tag: "own image fails, predefined icon instead", props: {
                      customIconUrl: missingAddress, predefinedIcon: lockGlyph, name: "Example" },
                  settles: true, source: missingAddress, image: false, glyph: true,
                  codePoint: lockGlyph },
                { tag: "own image fails, no predefined icon", props: {
                      customIconUrl: missingAddress, name: "Example" },
                  settles: true, source: missingAddress, image: false, glyph: true,
                  codePoint: keyGlyph },
                { tag: "predefined icon wins over the favicon", props: {
                      predefinedIcon: creditCardGlyph, name: "Example" },
                  settles: false, source: "", image: false, glyph: true,
                  codePoint: creditCardGlyph },
                { tag: "favicon of the guessed domain, nothing while loading", props: {
                      name: "Example (alice)", size: 17.4 },
                  settles: false,
                  source: "/s2/favicons?domain=example.com&sz=17",
                  image: false, glyph: false, codePoint: keyGlyph },
                { tag: "nothing to guess from a parenthesised name", props: { name: "(alice)" },
                  settles: false, source: "", image: false, glyph: true, codePoint: keyGlyph },
                { tag: "empty name", props: { name: "" },
                  settles: false, source: "", image: false, glyph: true, codePoint: keyGlyph }
            ]
        }

        function test_drawingOrder(data) {
            const favicon = createTemporaryObject(faviconImage, root, data.props)
            const image = findChild(favicon, "faviconImage")
            const glyph = findChild(favicon, "faviconGlyph")

            // Favicon addresses start with the service's address, which is a setting.
            const source = image.source.toString()
            if (data.source.startsWith("/s2/"))
                verify(source.startsWith("https://") && source.endsWith(data.source), source)
            else
                compare(source, data.source, "address asked for")
            if (data.settles)
                tryVerify(() => image.status === Image.Ready || image.status === Image.Error)
            compare(image.visible, data.image, "image shown")
            compare(glyph.visible, data.glyph, "glyph shown")
            compare(glyph.codePoint, data.codePoint, "glyph")
        }

        function test_glyphSizeAndTint_data() {
            return [
                { tag: "theme colour by default", props: { name: "", size: 20.4 },
                  size: 20.4, tint: Theme.primary },
                { tag: "account colour", props: { name: "", size: 24, tint: "#e91e63" },
                  size: 24, tint: "#e91e63" }
            ]
        }

        function test_glyphSizeAndTint(data) {
            const favicon = createTemporaryObject(faviconImage, root, data.props)
            const glyph = findChild(favicon, "faviconGlyph")

            compare(favicon.width, data.size)
            compare(glyph.font.pixelSize, Math.round(data.size), "glyph size")
            compareColor(glyph.color, data.tint, "glyph colour")
        }
    }
}
