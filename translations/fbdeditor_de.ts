<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>BodyCompiler</name>
    <message>
        <source>block %1 (%2)</source>
        <translation>Baustein %1 (%2)</translation>
    </message>
    <message>
        <source>variable element %1 (%2)</source>
        <translation>Variablenelement %1 (%2)</translation>
    </message>
    <message>
        <source>element %1</source>
        <translation>Element %1</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>variable %1: initial value %2</source>
        <translation>Variable %1: Anfangswert %2</translation>
    </message>
    <message>
        <source>variable %1 is declared twice</source>
        <translation>Variable %1 ist doppelt deklariert</translation>
    </message>
    <message>
        <source>jumps, labels and returns cannot be run</source>
        <translation>Sprünge, Marken und Rücksprünge können nicht ausgeführt werden</translation>
    </message>
    <message>
        <source>a second connector named %1</source>
        <translation>ein zweiter Konnektor namens %1</translation>
    </message>
    <message>
        <source>%1 cannot be run: %2</source>
        <translation>%1 kann nicht ausgeführt werden: %2</translation>
    </message>
    <message>
        <source>unknown block type %1</source>
        <translation>unbekannter Bausteintyp %1</translation>
    </message>
    <message>
        <source>%1 calls itself too deeply</source>
        <translation>%1 ruft sich selbst zu tief verschachtelt auf</translation>
    </message>
    <message>
        <source>input %1 comes from element %2, which cannot be run</source>
        <translation>Eingang %1 kommt von Element %2, das nicht ausgeführt werden kann</translation>
    </message>
    <message>
        <source>no variable given</source>
        <translation>keine Variable angegeben</translation>
    </message>
    <message>
        <source>unknown variable %1</source>
        <translation>unbekannte Variable %1</translation>
    </message>
    <message>
        <source>connectors lead round in a circle</source>
        <translation>Konnektoren führen im Kreis</translation>
    </message>
    <message>
        <source>no connector named %1</source>
        <translation>kein Konnektor namens %1</translation>
    </message>
    <message>
        <source>input %1 is wired to element %2, which is not there</source>
        <translation>Eingang %1 ist mit Element %2 verbunden, das nicht vorhanden ist</translation>
    </message>
    <message>
        <source>takes %1, not %2</source>
        <translation>erwartet %1, nicht %2</translation>
    </message>
    <message>
        <source>input %1: %2</source>
        <translation>Eingang %1: %2</translation>
    </message>
    <message>
        <source>input %1 reads an output that gives no value</source>
        <translation>Eingang %1 liest einen Ausgang, der keinen Wert liefert</translation>
    </message>
    <message>
        <source>input %1 takes %2, not %3</source>
        <translation>Eingang %1 erwartet %2, nicht %3</translation>
    </message>
    <message>
        <source>input %1 of type %2 cannot be negated</source>
        <translation>Eingang %1 vom Typ %2 kann nicht negiert werden</translation>
    </message>
    <message>
        <source>input %1 of type %2 cannot detect edges</source>
        <translation>Eingang %1 vom Typ %2 kann keine Flanken erkennen</translation>
    </message>
    <message>
        <source>output %1 of type %2 cannot be negated or stored</source>
        <translation>Ausgang %1 vom Typ %2 kann weder negiert noch gespeichert werden</translation>
    </message>
    <message>
        <source>cannot compute with %1</source>
        <translation>mit %1 kann nicht gerechnet werden</translation>
    </message>
    <message>
        <source>has no input %1</source>
        <translation>hat keinen Eingang %1</translation>
    </message>
    <message>
        <source>has no output %1</source>
        <translation>hat keinen Ausgang %1</translation>
    </message>
    <message>
        <source>%1 has no input %2</source>
        <translation>%1 hat keinen Eingang %2</translation>
    </message>
    <message>
        <source>%1 has no output %2</source>
        <translation>%1 hat keinen Ausgang %2</translation>
    </message>
    <message>
        <source>a %1 variable cannot be set or reset</source>
        <translation>eine Variable vom Typ %1 kann nicht gesetzt oder rückgesetzt werden</translation>
    </message>
    <message>
        <source>a %1 variable cannot be negated</source>
        <translation>eine Variable vom Typ %1 kann nicht negiert werden</translation>
    </message>
    <message>
        <source>variable %1: initial value %2 lies outside %3..%4</source>
        <translation>Variable %1: Anfangswert %2 liegt außerhalb von %3..%4</translation>
    </message>
    <message>
        <source>a second %1</source>
        <translation>ein zweites %1</translation>
    </message>
    <message>
        <source>%1 has no member %2</source>
        <translation>%1 hat kein Element %2</translation>
    </message>
</context>
<context>
    <name>BodyTranslator</name>
    <message>
        <source>body %1 cannot be exported: %2</source>
        <translation>Rumpf %1 kann nicht exportiert werden: %2</translation>
    </message>
    <message>
        <source>jump %1 (element %2)</source>
        <translation>Sprung %1 (Element %2)</translation>
    </message>
    <message>
        <source>label %1 (element %2)</source>
        <translation>Marke %1 (Element %2)</translation>
    </message>
    <message>
        <source>return (element %1)</source>
        <translation>Rücksprung (Element %1)</translation>
    </message>
    <message>
        <source>in-out pin %1 of block %2 (%3)</source>
        <translation>Durchgangsanschluss %1 des Bausteins %2 (%3)</translation>
    </message>
</context>
<context>
    <name>CFBDAccessibleCanvas</name>
    <message>
        <source>Diagram</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Diagram %1</source>
        <translation>Diagramm %1</translation>
    </message>
    <message>
        <source>%1 elements, %2 wires. Tab goes from element to element, Enter opens one, W starts a wire from it.</source>
        <translation>%1 Elemente, %2 Verbindungen. Tab geht von Element zu Element, Enter öffnet eines, W beginnt dort eine Verbindung.</translation>
    </message>
</context>
<context>
    <name>CFBDAccessibleElement</name>
    <message>
        <source>The library does not know this type.</source>
        <translation>Die Bibliothek kennt diesen Typ nicht.</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Opens a block of the project, or the name for editing</source>
        <translation>Öffnet einen Baustein des Projekts oder den Namen zum Bearbeiten</translation>
    </message>
    <message>
        <source>Selects only this element</source>
        <translation>Wählt nur dieses Element aus</translation>
    </message>
</context>
<context>
    <name>CFBDActionSet</name>
    <message>
        <source>&amp;New Diagram</source>
        <translation>&amp;Neues Diagramm</translation>
    </message>
    <message>
        <source>&amp;Open Diagram...</source>
        <translation>Diagramm ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save Diagram</source>
        <translation>Diagramm &amp;speichern</translation>
    </message>
    <message>
        <source>Save Diagram &amp;As...</source>
        <translation>Diagramm speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>&amp;Check Diagram</source>
        <translation>Diagramm &amp;prüfen</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Aus&amp;schneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>Re&amp;name</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Disconnect Pin</source>
        <translation>Anschluss &amp;trennen</translation>
    </message>
    <message>
        <source>Align &amp;Left</source>
        <translation>&amp;Links ausrichten</translation>
    </message>
    <message>
        <source>Align &amp;Centre</source>
        <translation>&amp;Zentriert ausrichten</translation>
    </message>
    <message>
        <source>Align &amp;Right</source>
        <translation>&amp;Rechts ausrichten</translation>
    </message>
    <message>
        <source>Align &amp;Top</source>
        <translation>&amp;Oben ausrichten</translation>
    </message>
    <message>
        <source>Align &amp;Middle</source>
        <translation>&amp;Mittig ausrichten</translation>
    </message>
    <message>
        <source>Align &amp;Bottom</source>
        <translation>&amp;Unten ausrichten</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Fit Sheet</source>
        <translation>Blatt ein&amp;passen</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>&amp;Up to Parent Diagram</source>
        <translation>Zum &amp;übergeordneten Diagramm</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>Anha&amp;lten</translation>
    </message>
    <message>
        <source>S&amp;tep Scan</source>
        <translation>&amp;Einzelzyklus</translation>
    </message>
    <message>
        <source>Step &amp;Block</source>
        <translation>Einzelschritt &amp;Baustein</translation>
    </message>
    <message>
        <source>&amp;Release Forced</source>
        <translation>&amp;Forcierung aufheben</translation>
    </message>
    <message>
        <source>Toggle &amp;Breakpoint</source>
        <translation>&amp;Haltepunkt ein/aus</translation>
    </message>
    <message>
        <source>Stop the simulation; the diagram can be edited again</source>
        <translation>Simulation beenden; das Diagramm kann wieder bearbeitet werden</translation>
    </message>
    <message>
        <source>Run the next element only</source>
        <translation>Nur das nächste Element ausführen</translation>
    </message>
    <message>
        <source>Release every forced variable</source>
        <translation>Alle forcierten Variablen freigeben</translation>
    </message>
    <message>
        <source>Stop each scan before the selected block runs</source>
        <translation>Jeden Zyklus anhalten, bevor der gewählte Baustein ausgeführt wird</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>%1 &amp;rückgängig machen</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>%1 &amp;wiederholen</translation>
    </message>
    <message>
        <source>Export the diagram as a PNG, SVG or PDF file</source>
        <translation>Das Diagramm als PNG-, SVG- oder PDF-Datei exportieren</translation>
    </message>
    <message>
        <source>Export: open a diagram first</source>
        <translation>Exportieren: zuerst ein Diagramm öffnen</translation>
    </message>
    <message>
        <source>Print the diagram (Ctrl+P)</source>
        <translation>Das Diagramm drucken (Strg+P)</translation>
    </message>
    <message>
        <source>Print: open a diagram first</source>
        <translation>Drucken: zuerst ein Diagramm öffnen</translation>
    </message>
    <message>
        <source>Run (F5): simulate the open diagram with live values</source>
        <translation>Ausführen (F5): das geöffnete Diagramm mit Live-Werten simulieren</translation>
    </message>
    <message>
        <source>Run: open a diagram first</source>
        <translation>Ausführen: zuerst ein Diagramm öffnen</translation>
    </message>
    <message>
        <source>Up to %1</source>
        <translation>Zurück zu %1</translation>
    </message>
    <message>
        <source>Up to Parent Diagram: open a user block&apos;s body by double-clicking it</source>
        <translation>Zum übergeordneten Diagramm: den Rumpf eines Anwenderbausteins per Doppelklick öffnen</translation>
    </message>
    <message>
        <source>Up to Parent Diagram: open a user block&apos;s body by double-clicking the block first</source>
        <translation>Zum übergeordneten Diagramm: zuerst den Rumpf eines Anwenderbausteins per Doppelklick auf den Baustein öffnen</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>Resume running scans</source>
        <translation>Zyklen wieder ausführen</translation>
    </message>
    <message>
        <source>Pause after this scan</source>
        <translation>Nach diesem Zyklus anhalten</translation>
    </message>
    <message>
        <source>S&amp;tep to End of Scan</source>
        <translation>Bis &amp;Zyklusende ausführen</translation>
    </message>
    <message>
        <source>Run the rest of this scan</source>
        <translation>Den Rest dieses Zyklus ausführen</translation>
    </message>
    <message>
        <source>Run one scan, then pause</source>
        <translation>Einen Zyklus ausführen, dann anhalten</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Align</source>
        <translation>Ausrich&amp;ten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Diagram</source>
        <translation>Dia&amp;gramm</translation>
    </message>
    <message>
        <source>Export as Structured &amp;Text...</source>
        <translation>Als Strukturierten &amp;Text exportieren...</translation>
    </message>
    <message>
        <source>Export the project as Structured Text for a runtime</source>
        <translation>Das Projekt als Strukturierten Text für ein Laufzeitsystem exportieren</translation>
    </message>
    <message>
        <source>Export as Structured Text: open a diagram first</source>
        <translation>Als Strukturierten Text exportieren: zuerst ein Diagramm öffnen</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>Su&amp;chen...</translation>
    </message>
    <message>
        <source>Add &amp;Input Variable</source>
        <translation>&amp;Eingangsvariable hinzufügen</translation>
    </message>
    <message>
        <source>Add &amp;Output Variable</source>
        <translation>&amp;Ausgangsvariable hinzufügen</translation>
    </message>
    <message>
        <source>Add Co&amp;mment</source>
        <translation>&amp;Kommentar hinzufügen</translation>
    </message>
    <message>
        <source>Add &amp;Element</source>
        <translation>Element &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Set Execution &amp;Order</source>
        <translation>Ausführungs&amp;reihenfolge festlegen</translation>
    </message>
    <message>
        <source>Show the execution order and click the elements in the order they are to run</source>
        <translation>Die Ausführungsreihenfolge zeigen und die Elemente in der Reihenfolge anklicken, in der sie laufen sollen</translation>
    </message>
    <message>
        <source>R&amp;eplace...</source>
        <translation>Erset&amp;zen...</translation>
    </message>
    <message>
        <source>Where &amp;Used</source>
        <translation>&amp;Verwendungsstellen</translation>
    </message>
</context>
<context>
    <name>CFBDBlockDescription</name>
    <message>
        <source>Bitwise AND of all inputs: OUT is TRUE only when every input is TRUE</source>
        <translation>Bitweises UND aller Eingänge: OUT ist nur TRUE, wenn jeder Eingang TRUE ist</translation>
    </message>
    <message>
        <source>Bitwise OR of all inputs: OUT is TRUE when any input is TRUE</source>
        <translation>Bitweises ODER aller Eingänge: OUT ist TRUE, wenn ein Eingang TRUE ist</translation>
    </message>
    <message>
        <source>Bitwise exclusive OR of all inputs: OUT is TRUE when an odd number of inputs is TRUE</source>
        <translation>Bitweises exklusives ODER aller Eingänge: OUT ist TRUE, wenn eine ungerade Anzahl von Eingängen TRUE ist</translation>
    </message>
    <message>
        <source>Bitwise negation: OUT is IN with every bit inverted</source>
        <translation>Bitweise Negation: OUT ist IN mit jedem Bit invertiert</translation>
    </message>
    <message>
        <source>Shift left: OUT is IN shifted left by N bits, zeros filled in on the right</source>
        <translation>Links schieben: OUT ist IN um N Bit nach links geschoben, rechts mit Nullen aufgefüllt</translation>
    </message>
    <message>
        <source>Shift right: OUT is IN shifted right by N bits, zeros filled in on the left</source>
        <translation>Rechts schieben: OUT ist IN um N Bit nach rechts geschoben, links mit Nullen aufgefüllt</translation>
    </message>
    <message>
        <source>Rotate left: OUT is IN rotated left by N bits, the bits leaving on the left entering on the right</source>
        <translation>Links rotieren: OUT ist IN um N Bit nach links rotiert, die links herausfallenden Bits kommen rechts wieder hinein</translation>
    </message>
    <message>
        <source>Rotate right: OUT is IN rotated right by N bits, the bits leaving on the right entering on the left</source>
        <translation>Rechts rotieren: OUT ist IN um N Bit nach rechts rotiert, die rechts herausfallenden Bits kommen links wieder hinein</translation>
    </message>
    <message>
        <source>Set-dominant bistable: S1 sets Q1, R resets it; S1 wins when both are TRUE</source>
        <translation>Bistabiles Element, Setzen dominant: S1 setzt Q1, R setzt es zurück; sind beide TRUE, gewinnt S1</translation>
    </message>
    <message>
        <source>Reset-dominant bistable: S sets Q1, R1 resets it; R1 wins when both are TRUE</source>
        <translation>Bistabiles Element, Rücksetzen dominant: S setzt Q1, R1 setzt es zurück; sind beide TRUE, gewinnt R1</translation>
    </message>
    <message>
        <source>Rising edge detection: Q is TRUE for one execution when CLK changes from FALSE to TRUE</source>
        <translation>Erkennung der steigenden Flanke: Q ist für eine Ausführung TRUE, wenn CLK von FALSE auf TRUE wechselt</translation>
    </message>
    <message>
        <source>Falling edge detection: Q is TRUE for one execution when CLK changes from TRUE to FALSE</source>
        <translation>Erkennung der fallenden Flanke: Q ist für eine Ausführung TRUE, wenn CLK von TRUE auf FALSE wechselt</translation>
    </message>
    <message>
        <source>Up counter: each rising edge of CU counts CV up, R resets it to 0; Q is TRUE when CV &gt;= PV</source>
        <translation>Aufwärtszähler: jede steigende Flanke von CU zählt CV hoch, R setzt es auf 0 zurück; Q ist TRUE, wenn CV &gt;= PV</translation>
    </message>
    <message>
        <source>Down counter: each rising edge of CD counts CV down, LD loads PV; Q is TRUE when CV &lt;= 0</source>
        <translation>Abwärtszähler: jede steigende Flanke von CD zählt CV herunter, LD lädt PV; Q ist TRUE, wenn CV &lt;= 0</translation>
    </message>
    <message>
        <source>Up-down counter: CU counts CV up, CD counts it down, R resets it to 0, LD loads PV; QU is CV &gt;= PV, QD is CV &lt;= 0</source>
        <translation>Auf-/Abwärtszähler: CU zählt CV hoch, CD zählt es herunter, R setzt es auf 0 zurück, LD lädt PV; QU ist CV &gt;= PV, QD ist CV &lt;= 0</translation>
    </message>
    <message>
        <source>Pulse timer: a rising edge of IN makes Q TRUE for the time PT; ET is the elapsed time</source>
        <translation>Impulszeitgeber: eine steigende Flanke von IN macht Q für die Zeit PT TRUE; ET ist die abgelaufene Zeit</translation>
    </message>
    <message>
        <source>On-delay timer: Q turns TRUE when IN has been TRUE for PT; ET is the elapsed time</source>
        <translation>Einschaltverzögerung: Q wird TRUE, wenn IN für die Zeit PT TRUE war; ET ist die abgelaufene Zeit</translation>
    </message>
    <message>
        <source>Off-delay timer: Q turns TRUE with IN and FALSE when IN has been FALSE for PT; ET is the elapsed time</source>
        <translation>Ausschaltverzögerung: Q wird mit IN TRUE und FALSE, wenn IN für die Zeit PT FALSE war; ET ist die abgelaufene Zeit</translation>
    </message>
    <message>
        <source>Greater than: OUT is TRUE when each input is greater than the next (IN1 &gt; IN2 &gt; ...)</source>
        <translation>Größer als: OUT ist TRUE, wenn jeder Eingang größer als der nächste ist (IN1 &gt; IN2 &gt; ...)</translation>
    </message>
    <message>
        <source>Greater or equal: OUT is TRUE when each input is greater than or equal to the next (IN1 &gt;= IN2 &gt;= ...)</source>
        <translation>Größer oder gleich: OUT ist TRUE, wenn jeder Eingang größer als der nächste oder gleich ist (IN1 &gt;= IN2 &gt;= ...)</translation>
    </message>
    <message>
        <source>Equal: OUT is TRUE when all inputs are equal</source>
        <translation>Gleich: OUT ist TRUE, wenn alle Eingänge gleich sind</translation>
    </message>
    <message>
        <source>Less or equal: OUT is TRUE when each input is less than or equal to the next (IN1 &lt;= IN2 &lt;= ...)</source>
        <translation>Kleiner oder gleich: OUT ist TRUE, wenn jeder Eingang kleiner als der nächste oder gleich ist (IN1 &lt;= IN2 &lt;= ...)</translation>
    </message>
    <message>
        <source>Less than: OUT is TRUE when each input is less than the next (IN1 &lt; IN2 &lt; ...)</source>
        <translation>Kleiner als: OUT ist TRUE, wenn jeder Eingang kleiner als der nächste ist (IN1 &lt; IN2 &lt; ...)</translation>
    </message>
    <message>
        <source>Not equal: OUT is TRUE when IN1 and IN2 differ</source>
        <translation>Ungleich: OUT ist TRUE, wenn sich IN1 und IN2 unterscheiden</translation>
    </message>
    <message>
        <source>Addition: OUT is the sum of all inputs</source>
        <translation>Addition: OUT ist die Summe aller Eingänge</translation>
    </message>
    <message>
        <source>Subtraction: OUT is IN1 - IN2</source>
        <translation>Subtraktion: OUT ist IN1 - IN2</translation>
    </message>
    <message>
        <source>Multiplication: OUT is the product of all inputs</source>
        <translation>Multiplikation: OUT ist das Produkt aller Eingänge</translation>
    </message>
    <message>
        <source>Division: OUT is IN1 / IN2; a division of integers truncates toward zero</source>
        <translation>Division: OUT ist IN1 / IN2; eine Division ganzer Zahlen schneidet in Richtung null ab</translation>
    </message>
    <message>
        <source>Modulo: OUT is the remainder of IN1 divided by IN2, 0 when IN2 is 0</source>
        <translation>Modulo: OUT ist der Rest von IN1 geteilt durch IN2, 0, wenn IN2 gleich 0 ist</translation>
    </message>
    <message>
        <source>Absolute value: OUT is IN without its sign</source>
        <translation>Absolutwert: OUT ist IN ohne Vorzeichen</translation>
    </message>
    <message>
        <source>Square root: OUT is the square root of IN</source>
        <translation>Quadratwurzel: OUT ist die Quadratwurzel von IN</translation>
    </message>
    <message>
        <source>Natural logarithm: OUT is the logarithm of IN to base e</source>
        <translation>Natürlicher Logarithmus: OUT ist der Logarithmus von IN zur Basis e</translation>
    </message>
    <message>
        <source>Common logarithm: OUT is the logarithm of IN to base 10</source>
        <translation>Dekadischer Logarithmus: OUT ist der Logarithmus von IN zur Basis 10</translation>
    </message>
    <message>
        <source>Natural exponential: OUT is e raised to the power IN</source>
        <translation>Natürliche Exponentialfunktion: OUT ist e hoch IN</translation>
    </message>
    <message>
        <source>Sine: OUT is the sine of the angle IN, in radians</source>
        <translation>Sinus: OUT ist der Sinus des Winkels IN im Bogenmaß</translation>
    </message>
    <message>
        <source>Cosine: OUT is the cosine of the angle IN, in radians</source>
        <translation>Kosinus: OUT ist der Kosinus des Winkels IN im Bogenmaß</translation>
    </message>
    <message>
        <source>Tangent: OUT is the tangent of the angle IN, in radians</source>
        <translation>Tangens: OUT ist der Tangens des Winkels IN im Bogenmaß</translation>
    </message>
    <message>
        <source>Arc sine: OUT is the angle, in radians, whose sine is IN</source>
        <translation>Arkussinus: OUT ist der Winkel im Bogenmaß, dessen Sinus IN ist</translation>
    </message>
    <message>
        <source>Arc cosine: OUT is the angle, in radians, whose cosine is IN</source>
        <translation>Arkuskosinus: OUT ist der Winkel im Bogenmaß, dessen Kosinus IN ist</translation>
    </message>
    <message>
        <source>Arc tangent: OUT is the angle, in radians, whose tangent is IN</source>
        <translation>Arkustangens: OUT ist der Winkel im Bogenmaß, dessen Tangens IN ist</translation>
    </message>
    <message>
        <source>Exponentiation: OUT is IN1 raised to the power IN2</source>
        <translation>Potenzierung: OUT ist IN1 hoch IN2</translation>
    </message>
    <message>
        <source>Duration addition: OUT is the duration IN1 + IN2</source>
        <translation>Addition von Zeitdauern: OUT ist die Zeitdauer IN1 + IN2</translation>
    </message>
    <message>
        <source>Duration subtraction: OUT is the duration IN1 - IN2</source>
        <translation>Subtraktion von Zeitdauern: OUT ist die Zeitdauer IN1 - IN2</translation>
    </message>
    <message>
        <source>Assignment: OUT is a copy of IN</source>
        <translation>Zuweisung: OUT ist eine Kopie von IN</translation>
    </message>
    <message>
        <source>Binary selection: OUT is IN0 when G is FALSE and IN1 when G is TRUE</source>
        <translation>Binäre Auswahl: OUT ist IN0, wenn G FALSE ist, und IN1, wenn G TRUE ist</translation>
    </message>
    <message>
        <source>Maximum: OUT is the largest of the inputs</source>
        <translation>Maximum: OUT ist der größte der Eingänge</translation>
    </message>
    <message>
        <source>Minimum: OUT is the smallest of the inputs</source>
        <translation>Minimum: OUT ist der kleinste der Eingänge</translation>
    </message>
    <message>
        <source>Limitation: OUT is IN kept between the minimum MN and the maximum MX</source>
        <translation>Begrenzung: OUT ist IN, gehalten zwischen dem Minimum MN und dem Maximum MX</translation>
    </message>
    <message>
        <source>Multiplexer: OUT is the input K selects, IN0 when K is 0, IN1 when K is 1 and so on</source>
        <translation>Multiplexer: OUT ist der Eingang, den K auswählt, IN0 bei K gleich 0, IN1 bei K gleich 1 und so weiter</translation>
    </message>
    <message>
        <source>Truncation: OUT is IN without its fraction, rounded toward zero</source>
        <translation>Abschneiden: OUT ist IN ohne Nachkommastellen, in Richtung null gerundet</translation>
    </message>
    <message>
        <source>Length: OUT is the number of characters of IN</source>
        <translation>Länge: OUT ist die Anzahl der Zeichen von IN</translation>
    </message>
    <message>
        <source>Left part: OUT is the first L characters of IN</source>
        <translation>Linker Teil: OUT sind die ersten L Zeichen von IN</translation>
    </message>
    <message>
        <source>Right part: OUT is the last L characters of IN</source>
        <translation>Rechter Teil: OUT sind die letzten L Zeichen von IN</translation>
    </message>
    <message>
        <source>Middle part: OUT is L characters of IN from the P-th character on</source>
        <translation>Mittlerer Teil: OUT sind L Zeichen von IN ab dem P-ten Zeichen</translation>
    </message>
    <message>
        <source>Concatenation: OUT is the inputs joined in order</source>
        <translation>Verkettung: OUT sind die Eingänge der Reihe nach aneinandergefügt</translation>
    </message>
    <message>
        <source>Insertion: OUT is IN1 with IN2 inserted after its P-th character</source>
        <translation>Einfügen: OUT ist IN1 mit IN2 nach seinem P-ten Zeichen eingefügt</translation>
    </message>
    <message>
        <source>Deletion: OUT is IN without the L characters from its P-th character on</source>
        <translation>Löschen: OUT ist IN ohne die L Zeichen ab seinem P-ten Zeichen</translation>
    </message>
    <message>
        <source>Replacement: OUT is IN1 with the L characters from its P-th character on replaced by IN2</source>
        <translation>Ersetzen: OUT ist IN1, in dem die L Zeichen ab seinem P-ten Zeichen durch IN2 ersetzt sind</translation>
    </message>
    <message>
        <source>Search: OUT is the position of the first occurrence of IN2 in IN1, 0 when there is none</source>
        <translation>Suchen: OUT ist die Position des ersten Vorkommens von IN2 in IN1, 0, wenn es keines gibt</translation>
    </message>
    <message>
        <source>Duration multiplication: OUT is the duration IN1 times IN2</source>
        <translation>Multiplikation einer Zeitdauer: OUT ist die Zeitdauer IN1 mal IN2</translation>
    </message>
    <message>
        <source>Duration division: OUT is the duration IN1 divided by IN2</source>
        <translation>Division einer Zeitdauer: OUT ist die Zeitdauer IN1 geteilt durch IN2</translation>
    </message>
    <message>
        <source>Time of day plus duration: OUT is the time of day IN1 later by IN2</source>
        <translation>Tageszeit plus Zeitdauer: OUT ist die Tageszeit IN1 um IN2 später</translation>
    </message>
    <message>
        <source>Date and time plus duration: OUT is IN1 later by IN2</source>
        <translation>Datum und Uhrzeit plus Zeitdauer: OUT ist IN1 um IN2 später</translation>
    </message>
    <message>
        <source>Date difference: OUT is the duration from date IN2 to date IN1</source>
        <translation>Datumsdifferenz: OUT ist die Zeitdauer vom Datum IN2 bis zum Datum IN1</translation>
    </message>
    <message>
        <source>Time of day minus duration: OUT is the time of day IN1 earlier by IN2</source>
        <translation>Tageszeit minus Zeitdauer: OUT ist die Tageszeit IN1 um IN2 früher</translation>
    </message>
    <message>
        <source>Time of day difference: OUT is the duration from IN2 to IN1</source>
        <translation>Tageszeitdifferenz: OUT ist die Zeitdauer von IN2 bis IN1</translation>
    </message>
    <message>
        <source>Date and time minus duration: OUT is IN1 earlier by IN2</source>
        <translation>Datum und Uhrzeit minus Zeitdauer: OUT ist IN1 um IN2 früher</translation>
    </message>
    <message>
        <source>Date and time difference: OUT is the duration from IN2 to IN1</source>
        <translation>Differenz von Datum und Uhrzeit: OUT ist die Zeitdauer von IN2 bis IN1</translation>
    </message>
    <message>
        <source>Date and time of day joined: OUT is the date IN1 at the time of day IN2</source>
        <translation>Datum und Tageszeit verbunden: OUT ist das Datum IN1 zur Tageszeit IN2</translation>
    </message>
    <message>
        <source>Time of day part: OUT is the time of day of the date and time IN</source>
        <translation>Tageszeitanteil: OUT ist die Tageszeit von Datum und Uhrzeit IN</translation>
    </message>
    <message>
        <source>Date part: OUT is the date of the date and time IN</source>
        <translation>Datumsanteil: OUT ist das Datum von Datum und Uhrzeit IN</translation>
    </message>
    <message>
        <source>Date from its parts: OUT is the date YEAR-MONTH-DAY</source>
        <translation>Datum aus seinen Teilen: OUT ist das Datum YEAR-MONTH-DAY</translation>
    </message>
    <message>
        <source>Time of day from its parts: OUT is HOUR:MINUTE:SECOND.MILLISECOND</source>
        <translation>Tageszeit aus ihren Teilen: OUT ist HOUR:MINUTE:SECOND.MILLISECOND</translation>
    </message>
    <message>
        <source>Date and time from its parts: OUT is the date and time from YEAR to MILLISECOND</source>
        <translation>Datum und Uhrzeit aus ihren Teilen: OUT ist Datum und Uhrzeit von YEAR bis MILLISECOND</translation>
    </message>
    <message>
        <source>Date into its parts: the YEAR, MONTH and DAY of IN</source>
        <translation>Datum in seine Teile: YEAR, MONTH und DAY von IN</translation>
    </message>
    <message>
        <source>Time of day into its parts: the HOUR, MINUTE, SECOND and MILLISECOND of IN</source>
        <translation>Tageszeit in ihre Teile: HOUR, MINUTE, SECOND und MILLISECOND von IN</translation>
    </message>
    <message>
        <source>Date and time into its parts: the YEAR to MILLISECOND of IN</source>
        <translation>Datum und Uhrzeit in ihre Teile: YEAR bis MILLISECOND von IN</translation>
    </message>
    <message>
        <source>Day of the week: OUT is the weekday of the date IN, 0 for Sunday to 6 for Saturday</source>
        <translation>Wochentag: OUT ist der Wochentag des Datums IN, 0 für Sonntag bis 6 für Samstag</translation>
    </message>
    <message>
        <source>Input variable: brings the value of a variable or a literal into the diagram</source>
        <translation>Eingangsvariable: bringt den Wert einer Variablen oder ein Literal in den Plan</translation>
    </message>
    <message>
        <source>Output variable: writes the value on its input to a variable</source>
        <translation>Ausgangsvariable: schreibt den Wert an ihrem Eingang in eine Variable</translation>
    </message>
    <message>
        <source>BCD to binary: OUT is the number the BCD-coded bit string IN holds, a decimal digit in every four bits</source>
        <translation>BCD nach binär: OUT ist die Zahl, die die BCD-codierte Bitfolge IN enthält, eine Dezimalziffer je vier Bit</translation>
    </message>
    <message>
        <source>Binary to BCD: OUT is the number IN coded as BCD, a decimal digit in every four bits</source>
        <translation>Binär nach BCD: OUT ist die Zahl IN als BCD codiert, eine Dezimalziffer je vier Bit</translation>
    </message>
    <message>
        <source>Type conversion: OUT is the %1 IN as %2</source>
        <translation>Typumwandlung: OUT ist der %1-Wert IN als %2</translation>
    </message>
    <message>
        <source>Truncation: OUT is the %1 IN without its fraction, as %2</source>
        <translation>Abschneiden: OUT ist der %1-Wert IN ohne Nachkommastellen, als %2</translation>
    </message>
    <message>
        <source>%1 (PV and CV of type %2)</source>
        <translation>%1 (PV und CV vom Typ %2)</translation>
    </message>
    <message>
        <source>%1 (PT and ET of type %2)</source>
        <translation>%1 (PT und ET vom Typ %2)</translation>
    </message>
    <message>
        <source>Type conversion: OUT is the %1 IN as %2, counted in seconds since 1970-01-01</source>
        <translation>Typumwandlung: OUT ist der %1-Wert IN als %2, gezählt in Sekunden seit dem 1970-01-01</translation>
    </message>
    <message>
        <source>Type conversion: OUT is the %1 IN as %2, counted in milliseconds since midnight</source>
        <translation>Typumwandlung: OUT ist der %1-Wert IN als %2, gezählt in Millisekunden seit Mitternacht</translation>
    </message>
</context>
<context>
    <name>CFBDBlockItem</name>
    <message>
        <source>in-out</source>
        <translation>Durchgang</translation>
    </message>
    <message>
        <source>negated</source>
        <translation>negiert</translation>
    </message>
    <message>
        <source>rising edge</source>
        <translation>steigende Flanke</translation>
    </message>
    <message>
        <source>falling edge</source>
        <translation>fallende Flanke</translation>
    </message>
    <message>
        <source>set</source>
        <translation>setzen</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>rücksetzen</translation>
    </message>
    <message>
        <source>Unknown block type %1: drawn with the pins the file gives it</source>
        <translation>Unbekannter Bausteintyp %1: mit den Anschlüssen aus der Datei gezeichnet</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
</context>
<context>
    <name>CFBDBlockLibrary</name>
    <message>
        <source>Bit Logic</source>
        <translation>Bitlogik</translation>
    </message>
    <message>
        <source>Bistables</source>
        <translation>Bistabile Elemente</translation>
    </message>
    <message>
        <source>Edge Detection</source>
        <translation>Flankenerkennung</translation>
    </message>
    <message>
        <source>Counters</source>
        <translation>Zähler</translation>
    </message>
    <message>
        <source>Timers</source>
        <translation>Zeitgeber</translation>
    </message>
    <message>
        <source>Comparison</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <source>Arithmetic</source>
        <translation>Arithmetik</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Type Conversion</source>
        <translation>Typumwandlung</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variablen</translation>
    </message>
    <message>
        <source>Character Strings</source>
        <translation>Zeichenketten</translation>
    </message>
    <message>
        <source>Time and Date</source>
        <translation>Zeit und Datum</translation>
    </message>
</context>
<context>
    <name>CFBDBlockShape</name>
    <message>
        <source>Only a block has EN and ENO</source>
        <translation>Nur ein Baustein hat EN und ENO</translation>
    </message>
    <message>
        <source>%1 takes no more inputs</source>
        <translation>%1 nimmt keine weiteren Eingänge</translation>
    </message>
    <message>
        <source>%1 keeps at least this many inputs</source>
        <translation>%1 behält mindestens so viele Eingänge</translation>
    </message>
    <message>
        <source>This input of %1 cannot be taken away</source>
        <translation>Dieser Eingang von %1 kann nicht entfernt werden</translation>
    </message>
</context>
<context>
    <name>CFBDBodyExtractor</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>&lt;%1&gt; has no %2</source>
        <translation>&lt;%1&gt; hat kein %2</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; is not a number</source>
        <translation>%1 &apos;%2&apos; ist keine Zahl</translation>
    </message>
    <message>
        <source>%1 %2 is out of range (at most %3 either way)</source>
        <translation>%1 %2 liegt außerhalb des Bereichs (höchstens %3 in jede Richtung)</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; is not a number from 0 to %3</source>
        <translation>%1 &apos;%2&apos; ist keine Zahl von 0 bis %3</translation>
    </message>
    <message>
        <source>%1 %2 is larger than %3, the largest the editor holds</source>
        <translation>%1 %2 ist größer als %3, der größte Wert, den der Editor fasst</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; is not a boolean</source>
        <translation>%1 &apos;%2&apos; ist kein boolescher Wert</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; is not none, rising or falling</source>
        <translation>%1 &apos;%2&apos; ist weder none, rising noch falling</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; is not none, set or reset</source>
        <translation>%1 &apos;%2&apos; ist weder none, set noch reset</translation>
    </message>
    <message>
        <source>an input has more than one connection</source>
        <translation>ein Eingang hat mehr als eine Verbindung</translation>
    </message>
    <message>
        <source>block %1: type %2 is not in the library; its pins are as the file gives them (line %3)</source>
        <translation>Baustein %1: Typ %2 ist nicht in der Bibliothek; seine Anschlüsse stammen aus der Datei (Zeile %3)</translation>
    </message>
    <message>
        <source>a variable in &lt;%1&gt; has no formalParameter</source>
        <translation>eine Variable in &lt;%1&gt; hat keinen formalParameter</translation>
    </message>
    <message>
        <source>block %1 lists pin &apos;%2&apos; twice</source>
        <translation>Baustein %1 führt Anschluss &apos;%2&apos; doppelt auf</translation>
    </message>
    <message>
        <source>localId %1 is used twice</source>
        <translation>localId %1 wird doppelt verwendet</translation>
    </message>
    <message>
        <source>%1 %2 (line %3)</source>
        <translation>%1 %2 (Zeile %3)</translation>
    </message>
    <message>
        <source>%1 (line %2)</source>
        <translation>%1 (Zeile %2)</translation>
    </message>
    <message>
        <source>&lt;%1&gt; has no localId</source>
        <translation>&lt;%1&gt; hat keine localId</translation>
    </message>
    <message>
        <source>%1 %2 has no position</source>
        <translation>%1 %2 hat keine Position</translation>
    </message>
    <message>
        <source>%1 %2 has a negative size</source>
        <translation>%1 %2 hat eine negative Größe</translation>
    </message>
    <message>
        <source>block %1 has no typeName</source>
        <translation>Baustein %1 hat keinen typeName</translation>
    </message>
    <message>
        <source>a connection names localId %1, which the diagram does not hold</source>
        <translation>eine Verbindung nennt localId %1, die es im Diagramm nicht gibt</translation>
    </message>
    <message>
        <source>a connection starts at %1, which has no output</source>
        <translation>eine Verbindung beginnt bei %1, das keinen Ausgang hat</translation>
    </message>
    <message>
        <source>block %1 has no output &apos;%2&apos;</source>
        <translation>Baustein %1 hat keinen Ausgang &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>CFBDBodyTextView</name>
    <message>
        <source>Back to Diagram</source>
        <translation>Zurück zum Diagramm</translation>
    </message>
    <message>
        <source>%1 (read-only)</source>
        <translation>%1 (schreibgeschützt)</translation>
    </message>
</context>
<context>
    <name>CFBDCanvasCommands</name>
    <message>
        <source>Select two or more elements to align</source>
        <translation>Zum Ausrichten zwei oder mehr Elemente auswählen</translation>
    </message>
    <message>
        <source>&amp;Align</source>
        <translation>Ausrich&amp;ten</translation>
    </message>
    <message>
        <source>Add &amp;Element</source>
        <translation>Element &amp;hinzufügen</translation>
    </message>
</context>
<context>
    <name>CFBDCommentHandle</name>
    <message>
        <source>Drag to resize the comment</source>
        <translation>Ziehen, um die Größe des Kommentars zu ändern</translation>
    </message>
</context>
<context>
    <name>CFBDCompileBudget</name>
    <message>
        <source>the program</source>
        <translation>das Programm</translation>
    </message>
    <message>
        <source>%1: calls nested more than %2 deep</source>
        <translation>%1: Aufrufe tiefer als %2 verschachtelt</translation>
    </message>
    <message>
        <source>%1: more than %2 instances</source>
        <translation>%1: mehr als %2 Instanzen</translation>
    </message>
    <message>
        <source>%1: more than %2 operations</source>
        <translation>%1: mehr als %2 Operationen</translation>
    </message>
</context>
<context>
    <name>CFBDConfigurationRun</name>
    <message>
        <source>program %1: no task named %2</source>
        <translation>Programm %1: keine Task namens %2</translation>
    </message>
    <message>
        <source>program %1: %2</source>
        <translation>Programm %1: %2</translation>
    </message>
    <message>
        <source>no POU named %1</source>
        <translation>keine POE namens %1</translation>
    </message>
    <message>
        <source>%1 cannot be run: %2</source>
        <translation>%1 kann nicht ausgeführt werden: %2</translation>
    </message>
    <message>
        <source>program %1: a second %2</source>
        <translation>Programm %1: ein zweites %2</translation>
    </message>
    <message>
        <source>task %1: %2 is no BOOL global</source>
        <translation>Task %1: %2 ist keine globale BOOL-Variable</translation>
    </message>
    <message>
        <source>task %1: interval %2 is no time above T#0ms</source>
        <translation>Task %1: Intervall %2 ist keine Zeit über T#0ms</translation>
    </message>
</context>
<context>
    <name>CFBDDeclarationRules</name>
    <message>
        <source>a variable needs a type</source>
        <translation>eine Variable braucht einen Datentyp</translation>
    </message>
    <message>
        <source>%1 is not a type: neither elementary nor declared in the project</source>
        <translation>%1 ist kein Datentyp: weder elementar noch im Projekt deklariert</translation>
    </message>
    <message>
        <source>%1 is not a direct address: write %IX0.0, %QW3, %MD10 or %I*</source>
        <translation>%1 ist keine direkte Adresse: %IX0.0, %QW3, %MD10 oder %I* schreiben</translation>
    </message>
    <message>
        <source>%1 at %2: the address holds %3 bit(s), %4 needs %5</source>
        <translation>%1 auf %2: die Adresse fasst %3 Bit, %4 braucht %5</translation>
    </message>
    <message>
        <source>%1 is an instance of %2 and takes no initial value</source>
        <translation>%1 ist eine Instanz von %2 und hat keinen Anfangswert</translation>
    </message>
    <message>
        <source>%1 is no initial value for %2 of type %3: %4</source>
        <translation>%1 ist kein Anfangswert für %2 vom Typ %3: %4</translation>
    </message>
    <message>
        <source>a variable of this section cannot be RETAIN</source>
        <translation>eine Variable dieses Abschnitts kann nicht RETAIN sein</translation>
    </message>
    <message>
        <source>a variable of this section cannot be CONSTANT</source>
        <translation>eine Variable dieses Abschnitts kann nicht CONSTANT sein</translation>
    </message>
    <message>
        <source>a variable cannot be both RETAIN and CONSTANT</source>
        <translation>eine Variable kann nicht zugleich RETAIN und CONSTANT sein</translation>
    </message>
</context>
<context>
    <name>CFBDDeclarations</name>
    <message>
        <source>Renamed %1 to %2 here and in %3 other bodies</source>
        <translation>%1 in %2 umbenannt, hier und in %3 weiteren Rümpfen</translation>
    </message>
    <message>
        <source>not read, so not renamed: %1</source>
        <translation>nicht lesbar, daher nicht umbenannt: %1</translation>
    </message>
    <message>
        <source>the diagram belongs to no project</source>
        <translation>das Diagramm gehört zu keinem Projekt</translation>
    </message>
</context>
<context>
    <name>CFBDDiagramDifference</name>
    <message>
        <source>no difference in elements or wires</source>
        <translation>keine Unterschiede bei Elementen oder Verbindungen</translation>
    </message>
    <message>
        <source>%n element(s) added</source>
        <translation>%n Element(e) hinzugefügt</translation>
    </message>
    <message>
        <source>%n element(s) removed</source>
        <translation>%n Element(e) entfernt</translation>
    </message>
    <message>
        <source>%n element(s) moved</source>
        <translation>%n Element(e) verschoben</translation>
    </message>
    <message>
        <source>%n element(s) changed</source>
        <translation>%n Element(e) geändert</translation>
    </message>
    <message>
        <source>%n wire(s) added</source>
        <translation>%n Verbindung(en) hinzugefügt</translation>
    </message>
    <message>
        <source>%n wire(s) removed</source>
        <translation>%n Verbindung(en) entfernt</translation>
    </message>
</context>
<context>
    <name>CFBDDiagramEditor</name>
    <message>
        <source>Not changed: no edit permission</source>
        <translation>Nicht geändert: keine Bearbeitungsberechtigung</translation>
    </message>
    <message>
        <source>Not placed: no block type %1</source>
        <translation>Nicht platziert: kein Bausteintyp %1</translation>
    </message>
    <message>
        <source>Not placed: every local id is taken</source>
        <translation>Nicht platziert: alle lokalen IDs sind vergeben</translation>
    </message>
    <message>
        <source>Place %1</source>
        <translation>%1 platzieren</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Move Wire Segment</source>
        <translation>Verbindungssegment verschieben</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Neu verbinden</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Not renamed: %1</source>
        <translation>Nicht umbenannt: %1</translation>
    </message>
    <message>
        <source>Not renamed: another block is called %1</source>
        <translation>Nicht umbenannt: ein anderer Baustein heißt bereits %1</translation>
    </message>
    <message>
        <source>Not renamed: a variable needs an expression</source>
        <translation>Nicht umbenannt: eine Variable braucht einen Ausdruck</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Ausrichten</translation>
    </message>
    <message>
        <source>Nothing to paste</source>
        <translation>Nichts zum Einfügen</translation>
    </message>
    <message>
        <source>Not pasted: every local id is taken</source>
        <translation>Nicht eingefügt: alle lokalen IDs sind vergeben</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Not changed: %1</source>
        <translation>Nicht geändert: %1</translation>
    </message>
    <message>
        <source>Not changed: %1 is declared twice</source>
        <translation>Nicht geändert: %1 ist doppelt deklariert</translation>
    </message>
    <message>
        <source>Not changed: %1 is not a type</source>
        <translation>Nicht geändert: %1 ist kein Typ</translation>
    </message>
    <message>
        <source>Edit Variables</source>
        <translation>Variablen bearbeiten</translation>
    </message>
    <message>
        <source>Restore Unsaved Changes</source>
        <translation>Ungespeicherte Änderungen wiederherstellen</translation>
    </message>
    <message>
        <source>Not renamed: a variable is called %1</source>
        <translation>Nicht umbenannt: eine Variable heißt bereits %1</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Größe ändern</translation>
    </message>
    <message>
        <source>Not changed: pin %1 takes no such qualifier</source>
        <translation>Nicht geändert: Anschluss %1 nimmt diesen Qualifizierer nicht</translation>
    </message>
    <message>
        <source>Change Pin %1</source>
        <translation>Anschluss %1 ändern</translation>
    </message>
    <message>
        <source>Show EN/ENO</source>
        <translation>EN/ENO anzeigen</translation>
    </message>
    <message>
        <source>Hide EN/ENO</source>
        <translation>EN/ENO ausblenden</translation>
    </message>
    <message>
        <source>Add Input</source>
        <translation>Eingang hinzufügen</translation>
    </message>
    <message>
        <source>Not changed: every input that may go has a wire</source>
        <translation>Nicht geändert: jeder entfernbare Eingang ist verbunden</translation>
    </message>
    <message>
        <source>Not changed: %1 keeps at least this many inputs</source>
        <translation>Nicht geändert: %1 behält mindestens so viele Eingänge</translation>
    </message>
    <message>
        <source>Remove Input</source>
        <translation>Eingang entfernen</translation>
    </message>
    <message>
        <source>Set Execution Order</source>
        <translation>Ausführungsreihenfolge festlegen</translation>
    </message>
    <message>
        <source>Insert %1</source>
        <translation>%1 einfügen</translation>
    </message>
    <message>
        <source>Not wired: %1</source>
        <translation>Nicht verbunden: %1</translation>
    </message>
    <message>
        <source>Blocks follow the new interface; wires no pin keeps are gone: %1</source>
        <translation>Die Bausteine folgen der neuen Schnittstelle; Verbindungen ohne passenden Anschluss sind entfernt: %1</translation>
    </message>
    <message>
        <source>Deleted with the declaration it alone used: %1 (Undo brings both back)</source>
        <translation>Mit der Deklaration gelöscht, die nur hier verwendet wurde: %1 (Rückgängig stellt beides wieder her)</translation>
    </message>
</context>
<context>
    <name>CFBDDiagramExporter</name>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)</source>
        <translation>PNG-Bild (*.png);;SVG-Zeichnung (*.svg);;PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>The PNG image could not be written</source>
        <translation>Das PNG-Bild konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Function block diagram %1</source>
        <translation>Funktionsbausteindiagramm %1</translation>
    </message>
    <message>
        <source>The SVG drawing could not be written</source>
        <translation>Die SVG-Zeichnung konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The PDF document could not be written</source>
        <translation>Das PDF-Dokument konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>%1: not a picture format the editor writes (PNG, SVG, PDF)</source>
        <translation>%1: kein Bildformat, das der Editor schreibt (PNG, SVG, PDF)</translation>
    </message>
    <message>
        <source>cannot print to a file: %1</source>
        <translation>Drucken in eine Datei nicht möglich: %1</translation>
    </message>
    <message>
        <source>The printer could not print the diagram</source>
        <translation>Der Drucker konnte das Diagramm nicht drucken</translation>
    </message>
</context>
<context>
    <name>CFBDDiagramLock</name>
    <message>
        <source>open for editing by %1</source>
        <translation>zur Bearbeitung geöffnet von %1</translation>
    </message>
    <message>
        <source>not lockable: %1 keeps changing</source>
        <translation>nicht sperrbar: %1 ändert sich ständig</translation>
    </message>
    <message>
        <source>not lockable: %1 is %2, not a lock file</source>
        <translation>nicht sperrbar: %1 ist %2, keine Sperrdatei</translation>
    </message>
    <message>
        <source>not lockable: %1 is not a lock file (%2)</source>
        <translation>nicht sperrbar: %1 ist keine Sperrdatei (%2)</translation>
    </message>
    <message>
        <source>open for editing by another editor (%1 holds no record of it)</source>
        <translation>von einem anderen Editor zur Bearbeitung geöffnet (%1 enthält keinen Eintrag dazu)</translation>
    </message>
</context>
<context>
    <name>CFBDDiagramScene</name>
    <message>
        <source>Fits</source>
        <translation>Eingepasst</translation>
    </message>
</context>
<context>
    <name>CFBDDiagramSession</name>
    <message>
        <source>the diagram was changed before it was answered</source>
        <translation>das Diagramm wurde geändert, bevor die Frage beantwortet war</translation>
    </message>
    <message>
        <source>open for editing by another editor</source>
        <translation>von einem anderen Editor zur Bearbeitung geöffnet</translation>
    </message>
    <message>
        <source>Read-only: %1 is %2</source>
        <translation>Schreibgeschützt: %1 ist %2</translation>
    </message>
    <message>
        <source>Unsaved changes could not be kept: %1</source>
        <translation>Ungespeicherte Änderungen konnten nicht aufbewahrt werden: %1</translation>
    </message>
    <message>
        <source>%1 has unsaved changes from %2.</source>
        <translation>%1 hat ungespeicherte Änderungen vom %2.</translation>
    </message>
    <message>
        <source>Unsaved changes of %1 not offered (%2); they could not be moved aside</source>
        <translation>Ungespeicherte Änderungen von %1 nicht angeboten (%2); sie konnten nicht beiseitegelegt werden</translation>
    </message>
    <message>
        <source>Unsaved changes of %1 not offered (%2); kept aside as %3</source>
        <translation>Ungespeicherte Änderungen von %1 nicht angeboten (%2); beiseitegelegt als %3</translation>
    </message>
    <message>
        <source>Unsaved changes restored; save to keep them</source>
        <translation>Ungespeicherte Änderungen wiederhergestellt; zum Behalten speichern</translation>
    </message>
    <message>
        <source>Unsaved changes of %1 discarded</source>
        <translation>Ungespeicherte Änderungen von %1 verworfen</translation>
    </message>
    <message>
        <source>Diagram name refused: %1; this diagram cannot be saved</source>
        <translation>Diagrammname abgelehnt: %1; dieses Diagramm kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>%1 has unsaved changes. Save them first?</source>
        <translation>%1 hat ungespeicherte Änderungen. Zuerst speichern?</translation>
    </message>
    <message>
        <source>%1 stays open with its unsaved changes: %2</source>
        <translation>%1 bleibt mit seinen ungespeicherten Änderungen geöffnet: %2</translation>
    </message>
    <message>
        <source>it was not saved</source>
        <translation>es wurde nicht gespeichert</translation>
    </message>
    <message>
        <source>New Diagram</source>
        <translation>Neues Diagramm</translation>
    </message>
    <message>
        <source>Diagram name:</source>
        <translation>Diagrammname:</translation>
    </message>
    <message>
        <source>Diagram name refused: %1</source>
        <translation>Diagrammname abgelehnt: %1</translation>
    </message>
    <message>
        <source>There is a diagram called %1 already; open it instead</source>
        <translation>Es gibt bereits ein Diagramm namens %1; stattdessen dieses öffnen</translation>
    </message>
    <message>
        <source>No diagrams in %1</source>
        <translation>Keine Diagramme in %1</translation>
    </message>
    <message>
        <source>Open Diagram</source>
        <translation>Diagramm öffnen</translation>
    </message>
    <message>
        <source>Diagram:</source>
        <translation>Diagramm:</translation>
    </message>
    <message>
        <source>Opened read-only: no edit permission</source>
        <translation>Schreibgeschützt geöffnet: keine Bearbeitungsberechtigung</translation>
    </message>
    <message>
        <source>Reloaded %1 from disk</source>
        <translation>%1 vom Datenträger neu geladen</translation>
    </message>
    <message>
        <source>Not saved: %1 is %2</source>
        <translation>Nicht gespeichert: %1 ist %2</translation>
    </message>
    <message>
        <source>Not saved: no edit permission</source>
        <translation>Nicht gespeichert: keine Bearbeitungsberechtigung</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>Save Diagram</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <source>%1 was changed on disk since it was opened, by another editor or tool.</source>
        <translation>%1 wurde seit dem Öffnen auf dem Datenträger geändert, von einem anderen Editor oder Werkzeug.</translation>
    </message>
    <message>
        <source>Not saved: %1 was changed on disk</source>
        <translation>Nicht gespeichert: %1 wurde auf dem Datenträger geändert</translation>
    </message>
    <message>
        <source>Save Diagram As</source>
        <translation>Diagramm speichern unter</translation>
    </message>
    <message>
        <source>Save As was cancelled</source>
        <translation>Speichern unter wurde abgebrochen</translation>
    </message>
    <message>
        <source>There is a diagram called %1 already. Replace it?</source>
        <translation>Es gibt bereits ein Diagramm namens %1. Ersetzen?</translation>
    </message>
    <message>
        <source>%1 was not to be replaced</source>
        <translation>%1 sollte nicht ersetzt werden</translation>
    </message>
    <message>
        <source>refused: it holds another project</source>
        <translation>abgelehnt: sie enthält ein anderes Projekt</translation>
    </message>
    <message>
        <source>%1; also changed: %2</source>
        <translation>%1; außerdem geändert: %2</translation>
    </message>
</context>
<context>
    <name>CFBDDiagramStore</name>
    <message>
        <source>the name is empty</source>
        <translation>der Name ist leer</translation>
    </message>
    <message>
        <source>a name cannot hold a path separator</source>
        <translation>ein Name darf kein Pfadtrennzeichen enthalten</translation>
    </message>
    <message>
        <source>a name cannot hold &quot;..&quot;</source>
        <translation>ein Name darf kein &quot;..&quot; enthalten</translation>
    </message>
    <message>
        <source>a name cannot start with a dot</source>
        <translation>ein Name darf nicht mit einem Punkt beginnen</translation>
    </message>
    <message>
        <source>a name cannot hold a NUL character</source>
        <translation>ein Name darf kein NUL-Zeichen enthalten</translation>
    </message>
    <message>
        <source>a name cannot hold control characters</source>
        <translation>ein Name darf keine Steuerzeichen enthalten</translation>
    </message>
    <message>
        <source>the name cannot be written as a file name</source>
        <translation>der Name kann nicht als Dateiname geschrieben werden</translation>
    </message>
    <message>
        <source>the name is too long</source>
        <translation>der Name ist zu lang</translation>
    </message>
    <message>
        <source>Diagram name refused: %1</source>
        <translation>Diagrammname abgelehnt: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Cannot make the diagram folder %1</source>
        <translation>Der Diagrammordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>%1 kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Diagram name refused: %1 is %2, not a plain file in the diagram folder</source>
        <translation>Diagrammname abgelehnt: %1 ist %2, keine gewöhnliche Datei im Diagrammordner</translation>
    </message>
</context>
<context>
    <name>CFBDEngine</name>
    <message>
        <source>unknown variable %1</source>
        <translation>unbekannte Variable %1</translation>
    </message>
    <message>
        <source>%1 takes %2, not %3</source>
        <translation>%1 erwartet %2, nicht %3</translation>
    </message>
    <message>
        <source>no value</source>
        <translation>kein Wert</translation>
    </message>
    <message>
        <source>not enough memory to compile the program</source>
        <translation>nicht genug Speicher, um das Programm zu übersetzen</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, Zeile %2: %3</translation>
    </message>
    <message>
        <source>configuration %1: %2</source>
        <translation>Konfiguration %1: %2</translation>
    </message>
    <message>
        <source>no body for %1: run as stubs, their outputs keep their values</source>
        <translation>kein Rumpf für %1: als Platzhalter ausgeführt, ihre Ausgänge behalten ihre Werte</translation>
    </message>
    <message>
        <source>not declared: %1: run as variables that are set by hand</source>
        <translation>nicht deklariert: %1: als von Hand gesetzte Variablen ausgeführt</translation>
    </message>
    <message>
        <source>%1 takes %2..%3, not %4</source>
        <translation>%1 nimmt %2..%3, nicht %4</translation>
    </message>
</context>
<context>
    <name>CFBDExecutionOrderMode</name>
    <message>
        <source>Click the elements in the order they are to run; Esc ends</source>
        <translation>Die Elemente in der Reihenfolge anklicken, in der sie laufen sollen; Esc beendet</translation>
    </message>
    <message>
        <source>%1 runs as number %2</source>
        <translation>%1 läuft als Nummer %2</translation>
    </message>
</context>
<context>
    <name>CFBDFindBar</name>
    <message>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <source>Name, type, comment or literal</source>
        <translation>Name, Typ, Kommentar oder Literal</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Find &amp;Previous</source>
        <translation>&amp;Rückwärts suchen</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No match</source>
        <translation>Kein Treffer</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Ersetzen durch:</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>&amp;Alle ersetzen</translation>
    </message>
</context>
<context>
    <name>CFBDForceEditor</name>
    <message>
        <source>Enter forces the value, Shift+Enter writes it once, an empty value releases it, Esc cancels</source>
        <translation>Eingabe forciert den Wert, Umschalt+Eingabe schreibt ihn einmal, ein leerer Wert hebt die Forcierung auf, Esc bricht ab</translation>
    </message>
    <message>
        <source>Value of %1</source>
        <translation>Wert von %1</translation>
    </message>
</context>
<context>
    <name>CFBDIdentifier</name>
    <message>
        <source>a name cannot be empty</source>
        <translation>ein Name darf nicht leer sein</translation>
    </message>
    <message>
        <source>a name must start with a letter or an underscore</source>
        <translation>ein Name muss mit einem Buchstaben oder Unterstrich beginnen</translation>
    </message>
    <message>
        <source>a name cannot hold two underscores in a row</source>
        <translation>ein Name darf keine zwei Unterstriche hintereinander enthalten</translation>
    </message>
    <message>
        <source>a name can hold only letters A-Z, digits and underscores, not &apos;%1&apos;</source>
        <translation>ein Name darf nur Buchstaben A-Z, Ziffern und Unterstriche enthalten, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>a name cannot end with an underscore</source>
        <translation>ein Name darf nicht mit einem Unterstrich enden</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a keyword of the language</source>
        <translation>&apos;%1&apos; ist ein Schlüsselwort der Sprache</translation>
    </message>
</context>
<context>
    <name>CFBDInterfaceChange</name>
    <message>
        <source>%1: %2.%3</source>
        <translation>%1: %2.%3</translation>
    </message>
</context>
<context>
    <name>CFBDKeyboardWiring</name>
    <message>
        <source>Wire from %1: Up and Down choose the pin, Tab or the arrow keys the other end, Esc cancels</source>
        <translation>Verbindung von %1: Auf und Ab wählen den Anschluss, Tab oder die Pfeiltasten das andere Ende, Esc bricht ab</translation>
    </message>
    <message>
        <source>Wire from %1: this element has no pin for it</source>
        <translation>Verbindung von %1: dieses Element hat keinen Anschluss dafür</translation>
    </message>
    <message>
        <source>Wire from %1 to %2 fits; Enter connects</source>
        <translation>Verbindung von %1 nach %2 passt; Enter verbindet</translation>
    </message>
    <message>
        <source>Wire from %1 to %2: %3</source>
        <translation>Verbindung von %1 nach %2: %3</translation>
    </message>
</context>
<context>
    <name>CFBDLayoutKeeper</name>
    <message>
        <source>&amp;Panels</source>
        <translation>&amp;Bereiche</translation>
    </message>
    <message>
        <source>Show or hide the panels beside the canvas (Ctrl+Shift+P)</source>
        <translation>Die Bereiche neben der Zeichenfläche ein- oder ausblenden (Strg+Umschalt+P)</translation>
    </message>
</context>
<context>
    <name>CFBDLibraryModel</name>
    <message>
        <source>%1
in: %2
out: %3</source>
        <translation>%1
Ein: %2
Aus: %3</translation>
    </message>
    <message>
        <source>All Blocks</source>
        <translation>Alle Bausteine</translation>
    </message>
    <message>
        <source>%1 (project)</source>
        <translation>%1 (Projekt)</translation>
    </message>
    <message>
        <source>Elements</source>
        <translation>Elemente</translation>
    </message>
</context>
<context>
    <name>CFBDLibraryPanel</name>
    <message>
        <source>Search blocks</source>
        <translation>Bausteine suchen</translation>
    </message>
</context>
<context>
    <name>CFBDMainWindow</name>
    <message>
        <source>Select one element to rename</source>
        <translation>Ein Element zum Umbenennen auswählen</translation>
    </message>
    <message>
        <source>Diagram Tools</source>
        <translation>Diagrammwerkzeuge</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation>Arbeitsbereich</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variablen</translation>
    </message>
    <message>
        <source>Blocks</source>
        <translation>Bausteine</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <source>Business type</source>
        <translation>Geschäftstyp</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>Zoom (Ctrl+wheel)</source>
        <translation>Zoom (Strg+Mausrad)</translation>
    </message>
    <message>
        <source>Read-only: %1</source>
        <translation>Schreibgeschützt: %1</translation>
    </message>
    <message>
        <source>%1 has no FBD body: read-only; its ST and IL bodies open from the Project tab</source>
        <translation>%1 hat keinen FBD-Rumpf: schreibgeschützt; seine ST- und IL-Rümpfe öffnen sich über die Registerkarte Projekt</translation>
    </message>
    <message numerus="yes">
        <source>Opened with %n element(s) not drawn (kept on saving): %1</source>
        <translation>
            <numerusform>Geöffnet, %n Element nicht gezeichnet (bleibt beim Speichern erhalten): %1</numerusform>
            <numerusform>Geöffnet, %n Elemente nicht gezeichnet (bleiben beim Speichern erhalten): %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Problems (%1)</source>
        <translation>Probleme (%1)</translation>
    </message>
    <message>
        <source>Diagram Editor</source>
        <translation>Diagrammeditor</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>Saved %1; %2</source>
        <translation>%1 gespeichert; %2</translation>
    </message>
    <message>
        <source>%1: read-only, kept as the file has it</source>
        <translation>%1: schreibgeschützt, bleibt wie in der Datei</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <source>Not changed while the diagram runs: stop the simulation (Shift+F5) to edit it</source>
        <translation>Nicht geändert, solange das Diagramm läuft: die Simulation anhalten (Umschalt+F5), um es zu bearbeiten</translation>
    </message>
    <message>
        <source>Not replaced: read-only body</source>
        <translation>Nicht ersetzt: schreibgeschützter Rumpf</translation>
    </message>
</context>
<context>
    <name>CFBDNamedLinks</name>
    <message>
        <source>another connector is called %1</source>
        <translation>ein anderer Konnektor heißt %1</translation>
    </message>
    <message>
        <source>another label is called %1</source>
        <translation>eine andere Sprungmarke heißt %1</translation>
    </message>
</context>
<context>
    <name>CFBDNewElement</name>
    <message>
        <source>Input variable</source>
        <translation>Eingangsvariable</translation>
    </message>
    <message>
        <source>Output variable</source>
        <translation>Ausgangsvariable</translation>
    </message>
    <message>
        <source>In-out variable</source>
        <translation>Ein-/Ausgangsvariable</translation>
    </message>
    <message>
        <source>Connector</source>
        <translation>Konnektor</translation>
    </message>
    <message>
        <source>Continuation</source>
        <translation>Fortsetzung</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Jump</source>
        <translation>Sprung</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Sprungmarke</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Rücksprung</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Baustein</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>Ausdruck</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Reads a variable or a constant into the diagram</source>
        <translation>Liest eine Variable oder eine Konstante in den Plan ein</translation>
    </message>
    <message>
        <source>Writes a value to a variable</source>
        <translation>Schreibt einen Wert in eine Variable</translation>
    </message>
    <message>
        <source>Writes a value to a variable and passes it on</source>
        <translation>Schreibt einen Wert in eine Variable und gibt ihn weiter</translation>
    </message>
    <message>
        <source>Takes a value to the continuations of the same name</source>
        <translation>Bringt einen Wert zu den Fortsetzungen gleichen Namens</translation>
    </message>
    <message>
        <source>Gives out the value of the connector of the same name</source>
        <translation>Gibt den Wert des Konnektors gleichen Namens aus</translation>
    </message>
    <message>
        <source>Text on the sheet, of several lines</source>
        <translation>Text auf dem Blatt, auch mehrzeilig</translation>
    </message>
    <message>
        <source>Continues at the label of its name when its input is TRUE</source>
        <translation>Springt zur Sprungmarke seines Namens, wenn sein Eingang TRUE ist</translation>
    </message>
    <message>
        <source>Where a jump of its name continues</source>
        <translation>Ziel der Sprünge ihres Namens</translation>
    </message>
    <message>
        <source>Leaves the body when its input is TRUE</source>
        <translation>Verlässt den Rumpf, wenn sein Eingang TRUE ist</translation>
    </message>
</context>
<context>
    <name>CFBDOutputCommands</name>
    <message>
        <source>Export Diagram</source>
        <translation>Diagramm exportieren</translation>
    </message>
    <message>
        <source>Not exported to %1: %2</source>
        <translation>Nicht nach %1 exportiert: %2</translation>
    </message>
    <message>
        <source>Exported %1 to %2</source>
        <translation>%1 nach %2 exportiert</translation>
    </message>
    <message>
        <source>Printed %1</source>
        <translation>%1 gedruckt</translation>
    </message>
    <message>
        <source>Not printed: %1</source>
        <translation>Nicht gedruckt: %1</translation>
    </message>
    <message>
        <source>Not exported: %1</source>
        <translation>Nicht exportiert: %1</translation>
    </message>
    <message>
        <source>Export as Structured Text</source>
        <translation>Als Strukturierten Text exportieren</translation>
    </message>
    <message>
        <source>Structured Text (*.st)</source>
        <translation>Strukturierter Text (*.st)</translation>
    </message>
</context>
<context>
    <name>CFBDProblemModel</name>
    <message>
        <source>Check: no problems</source>
        <translation>Prüfung: keine Probleme</translation>
    </message>
    <message numerus="yes">
        <source>Check: %n error(s)</source>
        <translation>
            <numerusform>Prüfung: %n Fehler</numerusform>
            <numerusform>Prüfung: %n Fehler</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n warning(s)</source>
        <translation>
            <numerusform>, %n Warnung</numerusform>
            <numerusform>, %n Warnungen</numerusform>
        </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Schweregrad</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Element</source>
        <translation>Element</translation>
    </message>
</context>
<context>
    <name>CFBDProcessRecord</name>
    <message>
        <source>%1 on %2, process %3 (%4)</source>
        <translation>%1 auf %2, Prozess %3 (%4)</translation>
    </message>
    <message>
        <source>someone</source>
        <translation>jemand</translation>
    </message>
    <message>
        <source>an unknown host</source>
        <translation>einem unbekannten Rechner</translation>
    </message>
</context>
<context>
    <name>CFBDProject</name>
    <message>
        <source>%1.%2 (action)</source>
        <translation>%1.%2 (Aktion)</translation>
    </message>
    <message>
        <source>%1.%2 (transition)</source>
        <translation>%1.%2 (Transition)</translation>
    </message>
    <message>
        <source>the diagram is not one of this project&apos;s bodies</source>
        <translation>das Diagramm ist keiner der Rümpfe dieses Projekts</translation>
    </message>
</context>
<context>
    <name>CFBDProjectDifference</name>
    <message>
        <source>%1 (declarations)</source>
        <translation>%1 (Deklarationen)</translation>
    </message>
</context>
<context>
    <name>CFBDProjectModel</name>
    <message>
        <source>function block</source>
        <translation>Funktionsbaustein</translation>
    </message>
    <message>
        <source>function</source>
        <translation>Funktion</translation>
    </message>
    <message>
        <source>program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>POUs</source>
        <translation>POEs</translation>
    </message>
    <message>
        <source>Data types</source>
        <translation>Datentypen</translation>
    </message>
    <message>
        <source>data type</source>
        <translation>Datentyp</translation>
    </message>
    <message>
        <source>action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>transition</source>
        <translation>Transition</translation>
    </message>
    <message>
        <source>body</source>
        <translation>Rumpf</translation>
    </message>
    <message>
        <source>Double-click to edit %1</source>
        <translation>Doppelklicken, um %1 zu bearbeiten</translation>
    </message>
    <message>
        <source>%1: kept as it is, not edited here</source>
        <translation>%1: bleibt unverändert, wird hier nicht bearbeitet</translation>
    </message>
    <message>
        <source>Double-click to read (read-only)</source>
        <translation>Doppelklicken zum Lesen (schreibgeschützt)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>The open diagram, not yet saved as a project file</source>
        <translation>Das geöffnete Diagramm, noch nicht als Projektdatei gespeichert</translation>
    </message>
</context>
<context>
    <name>CFBDProjectNavigator</name>
    <message>
        <source>%1 is in %2: kept in the file as it is, not edited here</source>
        <translation>%1 ist in %2: bleibt in der Datei unverändert, wird hier nicht bearbeitet</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>%1 geöffnet</translation>
    </message>
</context>
<context>
    <name>CFBDProjectPanel</name>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
</context>
<context>
    <name>CFBDProjectRename</name>
    <message>
        <source>%1 is already declared</source>
        <translation>%1 ist bereits deklariert</translation>
    </message>
    <message>
        <source>a global is already called %1</source>
        <translation>eine globale Variable heißt bereits %1</translation>
    </message>
    <message>
        <source>%1 is already declared in %2</source>
        <translation>%1 ist in %2 bereits deklariert</translation>
    </message>
    <message>
        <source>%1: element %2</source>
        <translation>%1: Element %2</translation>
    </message>
    <message>
        <source>a POU is already called %1</source>
        <translation>eine POE heißt bereits %1</translation>
    </message>
    <message>
        <source>a data type is already called %1</source>
        <translation>ein Datentyp heißt bereits %1</translation>
    </message>
    <message>
        <source>the project has no POU %1</source>
        <translation>das Projekt hat keine POE %1</translation>
    </message>
    <message>
        <source>%1: its text (%2)</source>
        <translation>%1: im Text (%2)</translation>
    </message>
</context>
<context>
    <name>CFBDPropertyTree</name>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 (not in the library)</source>
        <translation>%1 (nicht in der Bibliothek)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Instance name</source>
        <translation>Instanzname</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>x %1, y %2</source>
        <translation>x %1, y %2</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source> (negated)</source>
        <translation> (negiert)</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>Ausgänge</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>Eingänge</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1.%2 : %3</source>
        <translation>%1.%2 : %3</translation>
    </message>
    <message>
        <source>Wire</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Nach</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Execution order</source>
        <translation>Ausführungsreihenfolge</translation>
    </message>
    <message>
        <source>by data flow</source>
        <translation>nach Datenfluss</translation>
    </message>
    <message>
        <source> (rising edge)</source>
        <translation> (steigende Flanke)</translation>
    </message>
    <message>
        <source> (falling edge)</source>
        <translation> (fallende Flanke)</translation>
    </message>
    <message>
        <source> (set)</source>
        <translation> (setzen)</translation>
    </message>
    <message>
        <source> (reset)</source>
        <translation> (rücksetzen)</translation>
    </message>
</context>
<context>
    <name>CFBDQuestions</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>Ü&amp;berschreiben</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Print %1</source>
        <translation>%1 drucken</translation>
    </message>
</context>
<context>
    <name>CFBDRecoveryBar</name>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Show Differences</source>
        <translation>Unterschiede anzeigen</translation>
    </message>
</context>
<context>
    <name>CFBDRecoveryCopy</name>
    <message>
        <source>no place for a recovery copy</source>
        <translation>kein Platz für eine Wiederherstellungskopie</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>refused: it does not say whose it is</source>
        <translation>abgelehnt: sie gibt nicht an, wem sie gehört</translation>
    </message>
    <message>
        <source>refused: it belongs to another diagram, %1</source>
        <translation>abgelehnt: sie gehört zu einem anderen Diagramm, %1</translation>
    </message>
    <message>
        <source>refused: it belongs to another body, %1</source>
        <translation>abgelehnt: sie gehört zu einem anderen Rumpf, %1</translation>
    </message>
    <message>
        <source>refused: it belongs to another user, %1</source>
        <translation>abgelehnt: sie gehört einem anderen Benutzer, %1</translation>
    </message>
</context>
<context>
    <name>CFBDReplaceAll</name>
    <message>
        <source>Renamed %1 to %2 in every body that uses it</source>
        <translation>%1 in %2 umbenannt, in jedem Rumpf, der es verwendet</translation>
    </message>
    <message>
        <source>Nothing to replace: %1 is no declared name, comment or literal here</source>
        <translation>Nichts zu ersetzen: %1 ist hier weder ein deklarierter Name noch ein Kommentar oder Literal</translation>
    </message>
    <message>
        <source>Replaced %1 in %2 comments and literals</source>
        <translation>%1 in %2 Kommentaren und Literalen ersetzt</translation>
    </message>
</context>
<context>
    <name>CFBDRunCommands</name>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Cannot run %1: %2</source>
        <translation>%1 kann nicht ausgeführt werden: %2</translation>
    </message>
    <message>
        <source>Select a block to set a breakpoint on</source>
        <translation>Einen Baustein auswählen, um einen Haltepunkt zu setzen</translation>
    </message>
    <message>
        <source>Running: click a variable, or select it and press Enter, to force it</source>
        <translation>Läuft: eine Variable anklicken oder auswählen und Eingabe drücken, um sie zu forcieren</translation>
    </message>
</context>
<context>
    <name>CFBDRunToolBar</name>
    <message>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Real time</source>
        <translation>Echtzeit</translation>
    </message>
    <message>
        <source>10 times</source>
        <translation>10-fach</translation>
    </message>
    <message>
        <source>As fast as possible</source>
        <translation>So schnell wie möglich</translation>
    </message>
    <message>
        <source>Simulation speed: real time runs one scan per cycle time</source>
        <translation>Simulationsgeschwindigkeit: Echtzeit führt einen Zyklus pro Zykluszeit aus</translation>
    </message>
    <message>
        <source>Completed scans and the simulated clock</source>
        <translation>Abgeschlossene Zyklen und die simulierte Uhr</translation>
    </message>
</context>
<context>
    <name>CFBDSafeFile</name>
    <message>
        <source>a symbolic link</source>
        <translation>ein symbolischer Link</translation>
    </message>
    <message>
        <source>refused: the file was replaced while it was opened</source>
        <translation>abgelehnt: die Datei wurde beim Öffnen ersetzt</translation>
    </message>
    <message>
        <source>refused: the file belongs to another user</source>
        <translation>abgelehnt: die Datei gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>refused: a file with %1 names (a hard link), not one of its own</source>
        <translation>abgelehnt: eine Datei mit %1 Namen (ein harter Link), nicht eine eigene</translation>
    </message>
    <message>
        <source>refused: %1 bytes, more than the limit of %2 bytes</source>
        <translation>abgelehnt: %1 Byte, mehr als die Grenze von %2 Byte</translation>
    </message>
    <message>
        <source>refused: more than the limit of %1 bytes</source>
        <translation>abgelehnt: mehr als die Grenze von %1 Byte</translation>
    </message>
    <message>
        <source>cannot write: the path names no file</source>
        <translation>Schreiben nicht möglich: der Pfad benennt keine Datei</translation>
    </message>
    <message>
        <source>cannot write: no free temporary name in the folder</source>
        <translation>Schreiben nicht möglich: kein freier temporärer Name im Ordner</translation>
    </message>
    <message>
        <source>cannot write: the temporary file was replaced while it was written</source>
        <translation>Schreiben nicht möglich: die temporäre Datei wurde beim Schreiben ersetzt</translation>
    </message>
    <message>
        <source>refused: the file was replaced while it was written</source>
        <translation>abgelehnt: die Datei wurde beim Schreiben ersetzt</translation>
    </message>
    <message>
        <source>refused: the file was removed while it was written</source>
        <translation>abgelehnt: die Datei wurde beim Schreiben entfernt</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>ein FIFO</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>keine Datei</translation>
    </message>
    <message>
        <source>refused: %1, not a regular file</source>
        <translation>abgelehnt: %1, keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>CFBDSchemaValidator</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>the TC6 schema could not be loaded</source>
        <translation>das TC6-Schema konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>die Datei ist zu groß</translation>
    </message>
    <message>
        <source>Line 0: not valid</source>
        <translation>Zeile 0: nicht gültig</translation>
    </message>
</context>
<context>
    <name>CFBDShapeMenu</name>
    <message>
        <source>&amp;Negated</source>
        <translation>&amp;Negiert</translation>
    </message>
    <message>
        <source>&amp;Rising Edge</source>
        <translation>&amp;Steigende Flanke</translation>
    </message>
    <message>
        <source>&amp;Falling Edge</source>
        <translation>&amp;Fallende Flanke</translation>
    </message>
    <message>
        <source>&amp;Set</source>
        <translation>Set&amp;zen</translation>
    </message>
    <message>
        <source>R&amp;eset</source>
        <translation>&amp;Rücksetzen</translation>
    </message>
    <message>
        <source>Remove &amp;Input</source>
        <translation>Eingang &amp;entfernen</translation>
    </message>
    <message>
        <source>Show &amp;EN/ENO</source>
        <translation>&amp;EN/ENO anzeigen</translation>
    </message>
    <message>
        <source>Add &amp;Input</source>
        <translation>Ei&amp;ngang hinzufügen</translation>
    </message>
    <message>
        <source>Remove &amp;Last Unwired Input</source>
        <translation>Letzten &amp;freien Eingang entfernen</translation>
    </message>
</context>
<context>
    <name>CFBDSimulationController</name>
    <message>
        <source>Breakpoint: stopped before %1</source>
        <translation>Haltepunkt: angehalten vor %1</translation>
    </message>
    <message>
        <source>Force %1</source>
        <translation>%1 forcieren</translation>
    </message>
    <message>
        <source>Value of %1 (empty releases it):</source>
        <translation>Wert von %1 (leer gibt ihn frei):</translation>
    </message>
    <message>
        <source>%1 not forced: %2</source>
        <translation>%1 nicht forciert: %2</translation>
    </message>
    <message>
        <source>%1 forced to %2</source>
        <translation>%1 auf %2 forciert</translation>
    </message>
    <message>
        <source>%1 released</source>
        <translation>%1 freigegeben</translation>
    </message>
    <message>
        <source>Scan %1, %2</source>
        <translation>Zyklus %1, %2</translation>
    </message>
    <message>
        <source>Only variables of the program can be forced</source>
        <translation>Nur Variablen des Programms können forciert werden</translation>
    </message>
    <message>
        <source>%1 not set: %2</source>
        <translation>%1 nicht gesetzt: %2</translation>
    </message>
    <message>
        <source>%1 set to %2</source>
        <translation>%1 auf %2 gesetzt</translation>
    </message>
    <message>
        <source>%1 has no body: it runs as a stub, its outputs keep their values</source>
        <translation>%1 hat keinen Rumpf: läuft als Platzhalter, seine Ausgänge behalten ihre Werte</translation>
    </message>
    <message>
        <source>%1 is not declared: it runs as a variable set by hand</source>
        <translation>%1 ist nicht deklariert: läuft als Variable, die von Hand gesetzt wird</translation>
    </message>
    <message>
        <source>Running with warnings: %1</source>
        <translation>Läuft mit Warnungen: %1</translation>
    </message>
</context>
<context>
    <name>CFBDSpokenElement</name>
    <message>
        <source>%1 block</source>
        <translation>%1-Baustein</translation>
    </message>
    <message>
        <source>%1 block %2</source>
        <translation>%1-Baustein %2</translation>
    </message>
    <message>
        <source>Input variable %1</source>
        <translation>Eingangsvariable %1</translation>
    </message>
    <message>
        <source>Output variable %1</source>
        <translation>Ausgangsvariable %1</translation>
    </message>
    <message>
        <source>In-out variable %1</source>
        <translation>Ein-/Ausgangsvariable %1</translation>
    </message>
    <message>
        <source>Connector %1</source>
        <translation>Konnektor %1</translation>
    </message>
    <message>
        <source>Continuation %1</source>
        <translation>Fortsetzung %1</translation>
    </message>
    <message>
        <source>Comment %1</source>
        <translation>Kommentar %1</translation>
    </message>
    <message>
        <source>Jump to %1</source>
        <translation>Sprung zu %1</translation>
    </message>
    <message>
        <source>Label %1</source>
        <translation>Sprungmarke %1</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Rücksprung</translation>
    </message>
    <message>
        <source>not connected</source>
        <translation>nicht verbunden</translation>
    </message>
    <message>
        <source>%1 not connected</source>
        <translation>%1 nicht verbunden</translation>
    </message>
    <message>
        <source>to %1</source>
        <translation>nach %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 nach %2</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <source>%1 from %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Outputs: %1.</source>
        <translation>Ausgänge: %1.</translation>
    </message>
    <message>
        <source>Inputs: %1.</source>
        <translation>Eingänge: %1.</translation>
    </message>
</context>
<context>
    <name>CFBDSt</name>
    <message>
        <source>the string is not closed</source>
        <translation>die Zeichenkette ist nicht abgeschlossen</translation>
    </message>
    <message>
        <source>a literal is missing after %1#</source>
        <translation>nach %1# fehlt ein Literal</translation>
    </message>
    <message>
        <source>the comment is not closed</source>
        <translation>der Kommentar ist nicht abgeschlossen</translation>
    </message>
    <message>
        <source>the pragma is not closed</source>
        <translation>das Pragma ist nicht abgeschlossen</translation>
    </message>
</context>
<context>
    <name>CFBDStLexer</name>
    <message>
        <source>unexpected character &apos;%1&apos;</source>
        <translation>unerwartetes Zeichen &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>CFBDStMachine</name>
    <message>
        <source>the loop did not end within %1 instructions</source>
        <translation>die Schleife endete nicht innerhalb von %1 Anweisungen</translation>
    </message>
    <message>
        <source>subscript %1 is outside the array</source>
        <translation>Index %1 liegt außerhalb des Feldes</translation>
    </message>
</context>
<context>
    <name>CFBDStParser</name>
    <message>
        <source>the end</source>
        <translation>das Ende</translation>
    </message>
</context>
<context>
    <name>CFBDStWriter</name>
    <message>
        <source>data type %1 cannot be exported</source>
        <translation>Datentyp %1 kann nicht exportiert werden</translation>
    </message>
    <message>
        <source>body %1 cannot be exported: actions and transitions belong to SFC</source>
        <translation>Rumpf %1 kann nicht exportiert werden: Aktionen und Transitionen gehören zur Ablaufsprache (SFC)</translation>
    </message>
    <message>
        <source>body %1 cannot be exported: its body is %2</source>
        <translation>Rumpf %1 kann nicht exportiert werden: sein Rumpf ist %2</translation>
    </message>
    <message>
        <source>body %1 cannot be exported: %2</source>
        <translation>Rumpf %1 kann nicht exportiert werden: %2</translation>
    </message>
</context>
<context>
    <name>CFBDTc6Reader</name>
    <message>
        <source>Line 1: the file is larger than %1 bytes</source>
        <translation>Zeile 1: die Datei ist größer als %1 Byte</translation>
    </message>
    <message>
        <source>Line 1: cannot read: %1</source>
        <translation>Zeile 1: Lesen nicht möglich: %1</translation>
    </message>
    <message>
        <source>Line 1: the file holds no XML element</source>
        <translation>Zeile 1: die Datei enthält kein XML-Element</translation>
    </message>
    <message>
        <source>Line %1: a NUL character, which XML does not allow</source>
        <translation>Zeile %1: ein NUL-Zeichen, das XML nicht erlaubt</translation>
    </message>
    <message>
        <source>Line %1: the file holds no XML element</source>
        <translation>Zeile %1: die Datei enthält kein XML-Element</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>Line %1: this is a PLCopen TC6 XML version 1.0 project (namespace %2); the editor reads versions 2.01 (%3) and 2.0 (%4)</source>
        <translation>Zeile %1: dies ist ein Projekt im PLCopen TC6 XML-Format Version 1.0 (Namensraum %2); der Editor liest die Versionen 2.01 (%3) und 2.0 (%4)</translation>
    </message>
    <message>
        <source>Line %1: not a PLCopen TC6 project: the document element is {%2}%3, expected {%4}project (TC6 2.01) or {%5}project (TC6 2.0)</source>
        <translation>Zeile %1: kein PLCopen-TC6-Projekt: das Dokumentelement ist {%2}%3, erwartet {%4}project (TC6 2.01) oder {%5}project (TC6 2.0)</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>body %1 is not an FBD body</source>
        <translation>Rumpf %1 ist kein FBD-Rumpf</translation>
    </message>
    <message>
        <source>its body is %1</source>
        <translation>sein Rumpf ist %1</translation>
    </message>
    <message>
        <source>Line %1: &apos;&amp;%2;&apos; stands for a character XML does not allow</source>
        <translation>Zeile %1: &apos;&amp;%2;&apos; steht für ein Zeichen, das XML nicht erlaubt</translation>
    </message>
    <message>
        <source>Line %1: &apos;&amp;%2&apos; is not a reference XML knows without a DTD</source>
        <translation>Zeile %1: &apos;&amp;%2&apos; ist keine Referenz, die XML ohne DTD kennt</translation>
    </message>
    <message>
        <source>&lt;?%1 ...?&gt; takes a name XML keeps for its declaration, which is written &lt;?xml</source>
        <translation>&lt;?%1 ...?&gt; verwendet einen Namen, den XML seiner Deklaration vorbehält; diese wird &lt;?xml geschrieben</translation>
    </message>
    <message>
        <source>the XML declaration &lt;?xml ...?&gt; is not at the very start of the file</source>
        <translation>die XML-Deklaration &lt;?xml ...?&gt; steht nicht ganz am Anfang der Datei</translation>
    </message>
    <message>
        <source>the XML declaration does not start with its version</source>
        <translation>die XML-Deklaration beginnt nicht mit ihrer Version</translation>
    </message>
    <message>
        <source>the XML declaration names version &apos;%1&apos;; XML is version 1.x</source>
        <translation>die XML-Deklaration nennt Version &apos;%1&apos;; XML hat Version 1.x</translation>
    </message>
    <message>
        <source>the XML declaration&apos;s encoding &apos;%1&apos; is not an encoding name</source>
        <translation>die Kodierung &apos;%1&apos; der XML-Deklaration ist kein Kodierungsname</translation>
    </message>
    <message>
        <source>the XML declaration&apos;s standalone is &apos;%1&apos;, not yes or no</source>
        <translation>standalone der XML-Deklaration ist &apos;%1&apos;, nicht yes oder no</translation>
    </message>
    <message>
        <source>the XML declaration has %1 where it ends, after version, encoding and standalone</source>
        <translation>die XML-Deklaration hat %1 an ihrem Ende, nach version, encoding und standalone</translation>
    </message>
    <message>
        <source>a comment holds &quot;--&quot; or ends in &quot;-&quot;, which XML does not allow</source>
        <translation>ein Kommentar enthält &quot;--&quot; oder endet auf &quot;-&quot;, was XML nicht erlaubt</translation>
    </message>
    <message>
        <source>there is more after the project element</source>
        <translation>nach dem project-Element folgt noch etwas</translation>
    </message>
    <message>
        <source>there is a CDATA section outside the project element</source>
        <translation>außerhalb des project-Elements steht ein CDATA-Abschnitt</translation>
    </message>
    <message>
        <source>there is text before the project element</source>
        <translation>vor dem project-Element steht Text</translation>
    </message>
    <message>
        <source>an attribute is longer than %1 bytes</source>
        <translation>ein Attribut ist länger als %1 Byte</translation>
    </message>
    <message>
        <source>&lt;%1&gt; has attribute %2 twice</source>
        <translation>&lt;%1&gt; hat das Attribut %2 doppelt</translation>
    </message>
    <message>
        <source>a text is longer than %1 bytes</source>
        <translation>ein Text ist länger als %1 Byte</translation>
    </message>
    <message>
        <source>elements are nested deeper than %1</source>
        <translation>Elemente sind tiefer als %1 verschachtelt</translation>
    </message>
    <message>
        <source>Line %1: a character that XML does not allow, or bytes that are not UTF-8</source>
        <translation>Zeile %1: ein Zeichen, das XML nicht erlaubt, oder Bytes, die kein UTF-8 sind</translation>
    </message>
</context>
<context>
    <name>CFBDTc6Text</name>
    <message>
        <source>Line %1: the file has a document type declaration (DTD); PLCopen projects have none</source>
        <translation>Zeile %1: die Datei hat eine Dokumenttypdeklaration (DTD); PLCopen-Projekte haben keine</translation>
    </message>
</context>
<context>
    <name>CFBDTc6Writer</name>
    <message>
        <source>the project is empty</source>
        <translation>das Projekt ist leer</translation>
    </message>
</context>
<context>
    <name>CFBDValue</name>
    <message>
        <source>&apos;%1&apos; is not a value of type </source>
        <translation>&apos;%1&apos; ist kein Wert des Typs </translation>
    </message>
    <message>
        <source>&apos;%1&apos;: a value needs an elementary type</source>
        <translation>&apos;%1&apos;: ein Wert braucht einen elementaren Typ</translation>
    </message>
    <message>
        <source>&apos;%1&apos; lies outside the range of </source>
        <translation>&apos;%1&apos; liegt außerhalb des Bereichs von </translation>
    </message>
</context>
<context>
    <name>CFBDVariableModel</name>
    <message>
        <source>Input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>In/out</source>
        <translation>Durchgang</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Lokal</translation>
    </message>
    <message>
        <source>External</source>
        <translation>Extern</translation>
    </message>
    <message>
        <source>Temporary</source>
        <translation>Temporär</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Abschnitt</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Initial value</source>
        <translation>Anfangswert</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>RETAIN</source>
        <translation>RETAIN</translation>
    </message>
    <message>
        <source>CONSTANT</source>
        <translation>CONSTANT</translation>
    </message>
    <message>
        <source>Not changed: %1</source>
        <translation>Nicht geändert: %1</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
</context>
<context>
    <name>CFBDVariablePanel</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Editing needs edit permission</source>
        <translation>Bearbeiten erfordert Bearbeitungsberechtigung</translation>
    </message>
    <message>
        <source>Declare a new variable in the chosen section</source>
        <translation>Eine neue Variable im gewählten Abschnitt deklarieren</translation>
    </message>
    <message>
        <source>Remove the selected declaration</source>
        <translation>Die gewählte Deklaration entfernen</translation>
    </message>
</context>
<context>
    <name>CFBDWhereUsed</name>
    <message>
        <source>%1 : %2 (global)</source>
        <translation>%1 : %2 (global)</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>%1 : %2 (declaration)</source>
        <translation>%1 : %2 (Deklaration)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>CFBDWhereUsedCommands</name>
    <message>
        <source>Where Used: select a block or variable, or a declaration</source>
        <translation>Verwendungsstellen: einen Baustein, eine Variable oder eine Deklaration auswählen</translation>
    </message>
    <message>
        <source>Where Used</source>
        <translation>Verwendungsstellen</translation>
    </message>
    <message>
        <source>Where Used: %1 (%2)</source>
        <translation>Verwendungsstellen: %1 (%2)</translation>
    </message>
    <message>
        <source>%1 is used in %2 places</source>
        <translation>%1 wird an %2 Stellen verwendet</translation>
    </message>
</context>
<context>
    <name>CFBDWhereUsedList</name>
    <message>
        <source>Body</source>
        <translation>Rumpf</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Verwendung</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
</context>
<context>
    <name>CFBDWiringRule</name>
    <message>
        <source>Not connected: no such pin</source>
        <translation>Nicht verbunden: kein solcher Anschluss</translation>
    </message>
    <message>
        <source>Not connected: an input cannot feed an input</source>
        <translation>Nicht verbunden: ein Eingang kann keinen Eingang speisen</translation>
    </message>
    <message>
        <source>Not connected: two outputs cannot be joined</source>
        <translation>Nicht verbunden: zwei Ausgänge können nicht verbunden werden</translation>
    </message>
    <message>
        <source>Not connected: the input already has a wire</source>
        <translation>Nicht verbunden: der Eingang hat bereits eine Verbindung</translation>
    </message>
    <message>
        <source>Not connected: the types do not fit</source>
        <translation>Nicht verbunden: die Typen passen nicht</translation>
    </message>
    <message>
        <source>Not connected: %1 output into %2 input</source>
        <translation>Nicht verbunden: %1-Ausgang an %2-Eingang</translation>
    </message>
</context>
<context>
    <name>Checker</name>
    <message>
        <source>The variable name &quot;%1&quot; is not valid: %2</source>
        <translation>Der Variablenname „%1“ ist ungültig: %2</translation>
    </message>
    <message>
        <source>%1 is declared more than once</source>
        <translation>%1 ist mehrfach deklariert</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; is not valid: %3</source>
        <translation>Der %1 „%2“ ist ungültig: %3</translation>
    </message>
    <message>
        <source>connector name</source>
        <translation>Konnektorname</translation>
    </message>
    <message>
        <source>continuation name</source>
        <translation>Fortsetzungsname</translation>
    </message>
    <message>
        <source>Connector %1 has nothing wired into it</source>
        <translation>Am Konnektor %1 ist nichts angeschlossen</translation>
    </message>
    <message>
        <source>Connector %1 has no continuation</source>
        <translation>Konnektor %1 hat keine Fortsetzung</translation>
    </message>
    <message>
        <source>Continuation %1 has no connector to take its value from</source>
        <translation>Fortsetzung %1 hat keinen Konnektor, von dem sie ihren Wert bezieht</translation>
    </message>
    <message>
        <source>Jump to %1: there is no such label</source>
        <translation>Sprung zu %1: diese Marke gibt es nicht</translation>
    </message>
    <message>
        <source>label</source>
        <translation>Markenname</translation>
    </message>
    <message>
        <source>Unknown block type %1</source>
        <translation>Unbekannter Bausteintyp %1</translation>
    </message>
    <message>
        <source>instance name</source>
        <translation>Instanzname</translation>
    </message>
    <message>
        <source>The instance %1 of %2 is not declared</source>
        <translation>Die Instanz %1 von %2 ist nicht deklariert</translation>
    </message>
    <message>
        <source>The instance %1 is declared as %2, not %3</source>
        <translation>Die Instanz %1 ist als %2 deklariert, nicht als %3</translation>
    </message>
    <message>
        <source>The %1 block %2 has no instance name</source>
        <translation>Der Baustein %2 vom Typ %1 hat keinen Instanznamen</translation>
    </message>
    <message>
        <source>The in-out %1 of %2 is not connected</source>
        <translation>Der Durchgang %1 von %2 ist nicht verbunden</translation>
    </message>
    <message>
        <source>The input %1 of %2 is not connected</source>
        <translation>Der Eingang %1 von %2 ist nicht verbunden</translation>
    </message>
    <message>
        <source>A variable without a name (%1)</source>
        <translation>Eine Variable ohne Namen (%1)</translation>
    </message>
    <message>
        <source>Nothing is wired into %1</source>
        <translation>An %1 ist nichts angeschlossen</translation>
    </message>
    <message>
        <source>The constant %1 cannot be written</source>
        <translation>Die Konstante %1 kann nicht beschrieben werden</translation>
    </message>
    <message>
        <source>%1 is not declared</source>
        <translation>%1 ist nicht deklariert</translation>
    </message>
    <message>
        <source>%1 is declared constant and cannot be written</source>
        <translation>%1 ist als Konstante deklariert und kann nicht beschrieben werden</translation>
    </message>
    <message>
        <source>A wire ends at a pin that does not exist</source>
        <translation>Eine Verbindung endet an einem Anschluss, den es nicht gibt</translation>
    </message>
    <message>
        <source>The types do not fit: %1 is %2, %3 takes %4</source>
        <translation>Die Typen passen nicht: %1 ist %2, %3 erwartet %4</translation>
    </message>
    <message>
        <source>%2 instances are named %1</source>
        <translation>%2 Instanzen heißen %1</translation>
    </message>
    <message>
        <source>%2 connectors are named %1</source>
        <translation>%2 Konnektoren heißen %1</translation>
    </message>
    <message>
        <source>%2 labels are named %1</source>
        <translation>%2 Marken heißen %1</translation>
    </message>
    <message>
        <source>%1 is written %2 times; the last one wins</source>
        <translation>%1 wird %2-mal beschrieben; der letzte Wert gilt</translation>
    </message>
    <message>
        <source>Feedback loop through %1 with no feedback variable or execution order to break it</source>
        <translation>Rückkopplungsschleife über %1 ohne Rückkopplungsvariable oder Ausführungsreihenfolge, die sie auflöst</translation>
    </message>
</context>
<context>
    <name>Compiler</name>
    <message>
        <source>variable %1: the array&apos;s bounds are wrong</source>
        <translation>Variable %1: die Feldgrenzen sind falsch</translation>
    </message>
    <message>
        <source>variable %1: initial value %2</source>
        <translation>Variable %1: Anfangswert %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>variable %1: %2 cannot be run</source>
        <translation>Variable %1: %2 kann nicht ausgeführt werden</translation>
    </message>
    <message>
        <source>variable %1: %2</source>
        <translation>Variable %1: %2</translation>
    </message>
    <message>
        <source>%1 calls itself too deeply</source>
        <translation>%1 ruft sich selbst zu tief verschachtelt auf</translation>
    </message>
    <message>
        <source>a %1 value where %2 is wanted</source>
        <translation>ein Wert vom Typ %1, wo %2 erwartet wird</translation>
    </message>
    <message>
        <source>%1 is no literal</source>
        <translation>%1 ist kein Literal</translation>
    </message>
    <message>
        <source>%1 and %2 do not mix</source>
        <translation>%1 und %2 lassen sich nicht mischen</translation>
    </message>
    <message>
        <source>%1 is no literal this engine reads</source>
        <translation>%1 ist kein Literal, das diese Ausführung liest</translation>
    </message>
    <message>
        <source>the array %1 needs a subscript</source>
        <translation>das Feld %1 braucht einen Index</translation>
    </message>
    <message>
        <source>%1 is a function block instance, not a value</source>
        <translation>%1 ist eine Funktionsbausteininstanz, kein Wert</translation>
    </message>
    <message>
        <source>%1 has a type the engine does not run: %2</source>
        <translation>%1 hat einen Typ, den die Ausführung nicht kennt: %2</translation>
    </message>
    <message>
        <source>unknown variable %1</source>
        <translation>unbekannte Variable %1</translation>
    </message>
    <message>
        <source>%1 has no member %2</source>
        <translation>%1 hat kein Element %2</translation>
    </message>
    <message>
        <source>bits are taken of a variable</source>
        <translation>Bits werden nur von einer Variablen genommen</translation>
    </message>
    <message>
        <source>%1 has no bit %2</source>
        <translation>%1 hat kein Bit %2</translation>
    </message>
    <message>
        <source>structures are not supported</source>
        <translation>Strukturen werden nicht unterstützt</translation>
    </message>
    <message>
        <source>%1 is no variable</source>
        <translation>%1 ist keine Variable</translation>
    </message>
    <message>
        <source>%1 is no array</source>
        <translation>%1 ist kein Feld</translation>
    </message>
    <message>
        <source>a subscript is an integer, not %1</source>
        <translation>ein Index ist eine Ganzzahl, nicht %1</translation>
    </message>
    <message>
        <source>NOT takes BOOL or a bit string, not %1</source>
        <translation>NOT erwartet BOOL oder eine Bitfolge, nicht %1</translation>
    </message>
    <message>
        <source>%1 cannot be negated</source>
        <translation>%1 kann nicht negiert werden</translation>
    </message>
    <message>
        <source>%1 cannot take %2</source>
        <translation>%1 kann %2 nicht verarbeiten</translation>
    </message>
    <message>
        <source>MOD takes integers, not %1</source>
        <translation>MOD erwartet Ganzzahlen, nicht %1</translation>
    </message>
    <message>
        <source>%1 takes BOOL or bit strings, not %2</source>
        <translation>%1 erwartet BOOL oder Bitfolgen, nicht %2</translation>
    </message>
    <message>
        <source>** cannot take %1</source>
        <translation>** kann %1 nicht verarbeiten</translation>
    </message>
    <message>
        <source>%1 is a function block instance: call it as a statement</source>
        <translation>%1 ist eine Funktionsbausteininstanz: als Anweisung aufrufen</translation>
    </message>
    <message>
        <source>%1 is no function; declare an instance of it</source>
        <translation>%1 ist keine Funktion; eine Instanz davon deklarieren</translation>
    </message>
    <message>
        <source>%1 cannot be run: %2</source>
        <translation>%1 kann nicht ausgeführt werden: %2</translation>
    </message>
    <message>
        <source>unknown function %1</source>
        <translation>unbekannte Funktion %1</translation>
    </message>
    <message>
        <source>%1 takes one input</source>
        <translation>%1 hat genau einen Eingang</translation>
    </message>
    <message>
        <source>%1 cannot be converted to %2</source>
        <translation>%1 kann nicht in %2 umgewandelt werden</translation>
    </message>
    <message>
        <source>EN is not supported in ST calls</source>
        <translation>EN wird in ST-Aufrufen nicht unterstützt</translation>
    </message>
    <message>
        <source>%1 has no input %2</source>
        <translation>%1 hat keinen Eingang %2</translation>
    </message>
    <message>
        <source>%1 takes %2 inputs</source>
        <translation>%1 hat %2 Eingänge</translation>
    </message>
    <message>
        <source>%1 cannot compute with %2</source>
        <translation>%1 kann nicht mit %2 rechnen</translation>
    </message>
    <message>
        <source>%1 returns a type the engine does not run</source>
        <translation>%1 liefert einen Typ, den die Ausführung nicht kennt</translation>
    </message>
    <message>
        <source>%1 is an output of %2 and cannot be written</source>
        <translation>%1 ist ein Ausgang von %2 und kann nicht beschrieben werden</translation>
    </message>
    <message>
        <source>a condition is BOOL, not %1</source>
        <translation>eine Bedingung ist BOOL, nicht %1</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>%1 outside a loop</source>
        <translation>%1 außerhalb einer Schleife</translation>
    </message>
    <message>
        <source>CASE selects by an integer, not %1</source>
        <translation>CASE wählt nach einer Ganzzahl, nicht nach %1</translation>
    </message>
    <message>
        <source>the control variable is an integer variable</source>
        <translation>die Laufvariable ist eine Ganzzahlvariable</translation>
    </message>
    <message>
        <source>the step is 0</source>
        <translation>die Schrittweite ist 0</translation>
    </message>
    <message>
        <source>%1 has no output %2</source>
        <translation>%1 hat keinen Ausgang %2</translation>
    </message>
    <message>
        <source>function block</source>
        <translation>Funktionsbaustein</translation>
    </message>
    <message>
        <source>ST %1 %2</source>
        <translation>ST %1 %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 is a value of an enumeration</source>
        <translation>%1 ist ein Wert einer Aufzählung</translation>
    </message>
    <message>
        <source>%1 takes %2 subscripts</source>
        <translation>%1 nimmt %2 Indizes</translation>
    </message>
</context>
<context>
    <name>Parser</name>
    <message>
        <source>the end of the body</source>
        <translation>das Ende des Rumpfes</translation>
    </message>
    <message>
        <source>&apos;%1&apos;</source>
        <translation>&apos;%1&apos;</translation>
    </message>
    <message>
        <source>expected %1, found %2</source>
        <translation>%1 erwartet, %2 gefunden</translation>
    </message>
    <message>
        <source>the expression is nested too deeply</source>
        <translation>der Ausdruck ist zu tief verschachtelt</translation>
    </message>
    <message>
        <source>an expression</source>
        <translation>ein Ausdruck</translation>
    </message>
    <message>
        <source>a variable</source>
        <translation>eine Variable</translation>
    </message>
    <message>
        <source>a member name</source>
        <translation>ein Elementname</translation>
    </message>
    <message>
        <source>the statements are nested too deeply</source>
        <translation>die Anweisungen sind zu tief verschachtelt</translation>
    </message>
    <message>
        <source>a statement</source>
        <translation>eine Anweisung</translation>
    </message>
    <message>
        <source>the control variable</source>
        <translation>die Laufvariable</translation>
    </message>
</context>
<context>
    <name>PrefixCheck</name>
    <message>
        <source>&apos;%1&apos; is not a name XML namespaces allow</source>
        <translation>&apos;%1&apos; ist kein Name, den XML-Namensräume erlauben</translation>
    </message>
    <message>
        <source>the prefix of %1 is declared nowhere (xmlns:%2)</source>
        <translation>das Präfix von %1 ist nirgends deklariert (xmlns:%2)</translation>
    </message>
    <message>
        <source>%1 declares a prefix for no namespace</source>
        <translation>%1 deklariert ein Präfix ohne Namensraum</translation>
    </message>
</context>
</TS>
