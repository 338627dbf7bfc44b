import { renderToString } from 'preact-render-to-string';
import { CalculatorApp } from './app/CalculatorApp';

/**
 * The calculator as every start shows it, as HTML: its figures computed by the
 * engine at build time, as the page would compute them. Nothing is saved between
 * starts, so the first state is always this one.
 */
export const firstStateMarkup = () => renderToString(<CalculatorApp />);
