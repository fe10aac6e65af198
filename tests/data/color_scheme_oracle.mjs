// Prints the tonal-spot colour roles of @material/material-color-utilities (0.3.x) as JSON, for
// the colour-scheme test to compare against.
//
//   node color_scheme_oracle.mjs <package dir> <seed>...
//
// Each seed is an ARGB value in hex ("ff2196f3"). The output maps every seed, as given, to
// {"light": {role: "aarrggbb"}, "dark": {...}}. Exit code 2 means bad arguments, 3 that the
// package could not be loaded.
import { pathToFileURL } from 'node:url';
import path from 'node:path';

const roles = [
    'primary', 'onPrimary', 'primaryContainer', 'onPrimaryContainer',
    'secondary', 'onSecondary', 'secondaryContainer', 'onSecondaryContainer',
    'tertiary', 'onTertiary', 'tertiaryContainer', 'onTertiaryContainer',
    'error', 'onError', 'errorContainer', 'onErrorContainer',
    'background', 'onBackground', 'surface', 'onSurface', 'surfaceVariant', 'onSurfaceVariant',
    'outline', 'outlineVariant', 'shadow', 'scrim', 'inverseSurface', 'inverseOnSurface',
    'inversePrimary', 'surfaceDim', 'surfaceBright', 'surfaceContainerLowest',
    'surfaceContainerLow', 'surfaceContainer', 'surfaceContainerHigh', 'surfaceContainerHighest',
    'surfaceTint',
];

const [packageDir, ...seeds] = process.argv.slice(2);
if (!packageDir || seeds.length === 0 || seeds.some((seed) => !/^[0-9a-f]{8}$/i.test(seed))) {
    console.error('usage: node color_scheme_oracle.mjs <package dir> <aarrggbb>...');
    process.exit(2);
}

let library;
try {
    library = await import(pathToFileURL(path.join(path.resolve(packageDir), 'index.js')).href);
} catch (error) {
    console.error(`cannot load the colour library from ${packageDir}: ${error.message}`);
    process.exit(3);
}
const { Hct, MaterialDynamicColors, SchemeTonalSpot } = library;

const hex = (argb) => (argb >>> 0).toString(16).padStart(8, '0');

function rolesOf(seed, isDark) {
    const scheme = new SchemeTonalSpot(Hct.fromInt(parseInt(seed, 16)), isDark, 0.0);
    return Object.fromEntries(
        roles.map((role) => [role, hex(MaterialDynamicColors[role].getArgb(scheme))]));
}

const result = {};
for (const seed of seeds) {
    result[seed] = { light: rolesOf(seed, false), dark: rolesOf(seed, true) };
}
console.log(JSON.stringify(result));
