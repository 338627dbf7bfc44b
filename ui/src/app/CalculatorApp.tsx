export function CalculatorApp() {
  return null;
}
