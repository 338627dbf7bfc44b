import { render } from 'preact';
import { CalculatorApp } from './app/CalculatorApp';
import './theme.css';

render(<CalculatorApp />, document.getElementById('root')!);
