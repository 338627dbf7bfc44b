// Everything the page loads once its first state is on screen, as one module.
// Two imports in flight at once that share modules (the engine) can leave one
// of them with bindings not yet set in WebKit: the app then fails as it starts.
export { CalculatorApp } from '../app/CalculatorApp';
export { decodeTable, encodeTable } from '../app/tableText';
