<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>BodyCompiler</name>
    <message>
        <source>block %1 (%2)</source>
        <translation>块 %1 (%2)</translation>
    </message>
    <message>
        <source>variable element %1 (%2)</source>
        <translation>变量元素 %1 (%2)</translation>
    </message>
    <message>
        <source>element %1</source>
        <translation>元素 %1</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%2 中的 %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>variable %1: initial value %2</source>
        <translation>变量 %1：初始值 %2</translation>
    </message>
    <message>
        <source>variable %1 is declared twice</source>
        <translation>变量 %1 被声明了两次</translation>
    </message>
    <message>
        <source>jumps, labels and returns cannot be run</source>
        <translation>跳转、标签和返回无法运行</translation>
    </message>
    <message>
        <source>a second connector named %1</source>
        <translation>第二个名为 %1 的连接器</translation>
    </message>
    <message>
        <source>%1 cannot be run: %2</source>
        <translation>%1 无法运行：%2</translation>
    </message>
    <message>
        <source>unknown block type %1</source>
        <translation>未知的块类型 %1</translation>
    </message>
    <message>
        <source>%1 calls itself too deeply</source>
        <translation>%1 自身递归调用过深</translation>
    </message>
    <message>
        <source>input %1 comes from element %2, which cannot be run</source>
        <translation>输入 %1 来自无法运行的元素 %2</translation>
    </message>
    <message>
        <source>no variable given</source>
        <translation>未指定变量</translation>
    </message>
    <message>
        <source>unknown variable %1</source>
        <translation>未知变量 %1</translation>
    </message>
    <message>
        <source>connectors lead round in a circle</source>
        <translation>连接器构成了环路</translation>
    </message>
    <message>
        <source>no connector named %1</source>
        <translation>没有名为 %1 的连接器</translation>
    </message>
    <message>
        <source>input %1 is wired to element %2, which is not there</source>
        <translation>输入 %1 连接到不存在的元素 %2</translation>
    </message>
    <message>
        <source>takes %1, not %2</source>
        <translation>需要 %1，而不是 %2</translation>
    </message>
    <message>
        <source>input %1: %2</source>
        <translation>输入 %1：%2</translation>
    </message>
    <message>
        <source>input %1 reads an output that gives no value</source>
        <translation>输入 %1 读取的输出不提供值</translation>
    </message>
    <message>
        <source>input %1 takes %2, not %3</source>
        <translation>输入 %1 需要 %2，而不是 %3</translation>
    </message>
    <message>
        <source>input %1 of type %2 cannot be negated</source>
        <translation>%2 类型的输入 %1 不能取反</translation>
    </message>
    <message>
        <source>input %1 of type %2 cannot detect edges</source>
        <translation>%2 类型的输入 %1 不能检测边沿</translation>
    </message>
    <message>
        <source>output %1 of type %2 cannot be negated or stored</source>
        <translation>%2 类型的输出 %1 不能取反或保持</translation>
    </message>
    <message>
        <source>cannot compute with %1</source>
        <translation>无法用 %1 进行运算</translation>
    </message>
    <message>
        <source>has no input %1</source>
        <translation>没有输入 %1</translation>
    </message>
    <message>
        <source>has no output %1</source>
        <translation>没有输出 %1</translation>
    </message>
    <message>
        <source>%1 has no input %2</source>
        <translation>%1 没有输入 %2</translation>
    </message>
    <message>
        <source>%1 has no output %2</source>
        <translation>%1 没有输出 %2</translation>
    </message>
    <message>
        <source>a %1 variable cannot be set or reset</source>
        <translation>%1 类型的变量不能置位或复位</translation>
    </message>
    <message>
        <source>a %1 variable cannot be negated</source>
        <translation>%1 类型的变量不能取反</translation>
    </message>
    <message>
        <source>variable %1: initial value %2 lies outside %3..%4</source>
        <translation>变量 %1：初始值 %2 超出 %3..%4</translation>
    </message>
    <message>
        <source>a second %1</source>
        <translation>第二个 %1</translation>
    </message>
    <message>
        <source>%1 has no member %2</source>
        <translation>%1 没有成员 %2</translation>
    </message>
</context>
<context>
    <name>BodyTranslator</name>
    <message>
        <source>body %1 cannot be exported: %2</source>
        <translation>无法导出程序体 %1：%2</translation>
    </message>
    <message>
        <source>jump %1 (element %2)</source>
        <translation>跳转 %1（元素 %2）</translation>
    </message>
    <message>
        <source>label %1 (element %2)</source>
        <translation>标号 %1（元素 %2）</translation>
    </message>
    <message>
        <source>return (element %1)</source>
        <translation>返回（元素 %1）</translation>
    </message>
    <message>
        <source>in-out pin %1 of block %2 (%3)</source>
        <translation>块 %2（%3）的输入输出引脚 %1</translation>
    </message>
</context>
<context>
    <name>CFBDAccessibleCanvas</name>
    <message>
        <source>Diagram</source>
        <translation>图</translation>
    </message>
    <message>
        <source>Diagram %1</source>
        <translation>图 %1</translation>
    </message>
    <message>
        <source>%1 elements, %2 wires. Tab goes from element to element, Enter opens one, W starts a wire from it.</source>
        <translation>%1 个元素，%2 条连线。Tab 在元素间移动，Enter 打开元素，W 从该元素开始连线。</translation>
    </message>
</context>
<context>
    <name>CFBDAccessibleElement</name>
    <message>
        <source>The library does not know this type.</source>
        <translation>库中没有此类型。</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Opens a block of the project, or the name for editing</source>
        <translation>打开项目中的块，或编辑名称</translation>
    </message>
    <message>
        <source>Selects only this element</source>
        <translation>仅选择此元素</translation>
    </message>
</context>
<context>
    <name>CFBDActionSet</name>
    <message>
        <source>&amp;New Diagram</source>
        <translation>新建图(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open Diagram...</source>
        <translation>打开图(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Save Diagram</source>
        <translation>保存图(&amp;S)</translation>
    </message>
    <message>
        <source>Save Diagram &amp;As...</source>
        <translation>图另存为(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>导出(&amp;E)...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>打印(&amp;P)...</translation>
    </message>
    <message>
        <source>&amp;Check Diagram</source>
        <translation>检查图(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>运行(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>撤销(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>剪切(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>全选(&amp;A)</translation>
    </message>
    <message>
        <source>Re&amp;name</source>
        <translation>重命名(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Disconnect Pin</source>
        <translation>断开引脚(&amp;D)</translation>
    </message>
    <message>
        <source>Align &amp;Left</source>
        <translation>左对齐(&amp;L)</translation>
    </message>
    <message>
        <source>Align &amp;Centre</source>
        <translation>水平居中(&amp;C)</translation>
    </message>
    <message>
        <source>Align &amp;Right</source>
        <translation>右对齐(&amp;R)</translation>
    </message>
    <message>
        <source>Align &amp;Top</source>
        <translation>顶端对齐(&amp;T)</translation>
    </message>
    <message>
        <source>Align &amp;Middle</source>
        <translation>垂直居中(&amp;M)</translation>
    </message>
    <message>
        <source>Align &amp;Bottom</source>
        <translation>底端对齐(&amp;B)</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>放大(&amp;I)</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>缩小(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Fit Sheet</source>
        <translation>适应页面(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>实际大小(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Up to Parent Diagram</source>
        <translation>返回上级图(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>停止(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>暂停(&amp;P)</translation>
    </message>
    <message>
        <source>S&amp;tep Scan</source>
        <translation>单步扫描(&amp;T)</translation>
    </message>
    <message>
        <source>Step &amp;Block</source>
        <translation>单步执行块(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Release Forced</source>
        <translation>解除强制(&amp;R)</translation>
    </message>
    <message>
        <source>Toggle &amp;Breakpoint</source>
        <translation>切换断点(&amp;K)</translation>
    </message>
    <message>
        <source>Stop the simulation; the diagram can be edited again</source>
        <translation>停止仿真；图可再次编辑</translation>
    </message>
    <message>
        <source>Run the next element only</source>
        <translation>仅运行下一个元素</translation>
    </message>
    <message>
        <source>Release every forced variable</source>
        <translation>解除所有被强制的变量</translation>
    </message>
    <message>
        <source>Stop each scan before the selected block runs</source>
        <translation>每个扫描周期在所选块运行前停止</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>撤销 %1(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>重做 %1(&amp;R)</translation>
    </message>
    <message>
        <source>Export the diagram as a PNG, SVG or PDF file</source>
        <translation>将图导出为 PNG、SVG 或 PDF 文件</translation>
    </message>
    <message>
        <source>Export: open a diagram first</source>
        <translation>导出：请先打开一个图</translation>
    </message>
    <message>
        <source>Print the diagram (Ctrl+P)</source>
        <translation>打印图 (Ctrl+P)</translation>
    </message>
    <message>
        <source>Print: open a diagram first</source>
        <translation>打印：请先打开一个图</translation>
    </message>
    <message>
        <source>Run (F5): simulate the open diagram with live values</source>
        <translation>运行 (F5)：以实时值仿真当前打开的图</translation>
    </message>
    <message>
        <source>Run: open a diagram first</source>
        <translation>运行：请先打开一个图</translation>
    </message>
    <message>
        <source>Up to %1</source>
        <translation>返回 %1</translation>
    </message>
    <message>
        <source>Up to Parent Diagram: open a user block&apos;s body by double-clicking it</source>
        <translation>返回上级图：双击用户块即可打开其程序体</translation>
    </message>
    <message>
        <source>Up to Parent Diagram: open a user block&apos;s body by double-clicking the block first</source>
        <translation>返回上级图：请先双击用户块打开其程序体</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>继续(&amp;E)</translation>
    </message>
    <message>
        <source>Resume running scans</source>
        <translation>继续运行扫描周期</translation>
    </message>
    <message>
        <source>Pause after this scan</source>
        <translation>本扫描周期结束后暂停</translation>
    </message>
    <message>
        <source>S&amp;tep to End of Scan</source>
        <translation>运行到扫描周期结束(&amp;T)</translation>
    </message>
    <message>
        <source>Run the rest of this scan</source>
        <translation>运行本扫描周期的剩余部分</translation>
    </message>
    <message>
        <source>Run one scan, then pause</source>
        <translation>运行一个扫描周期后暂停</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Align</source>
        <translation>对齐(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Diagram</source>
        <translation>图(&amp;D)</translation>
    </message>
    <message>
        <source>Export as Structured &amp;Text...</source>
        <translation>导出为结构化文本(&amp;T)...</translation>
    </message>
    <message>
        <source>Export the project as Structured Text for a runtime</source>
        <translation>将项目导出为结构化文本，供运行时系统使用</translation>
    </message>
    <message>
        <source>Export as Structured Text: open a diagram first</source>
        <translation>导出为结构化文本：请先打开一个图</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>查找(&amp;F)...</translation>
    </message>
    <message>
        <source>Add &amp;Input Variable</source>
        <translation>添加输入变量(&amp;I)</translation>
    </message>
    <message>
        <source>Add &amp;Output Variable</source>
        <translation>添加输出变量(&amp;O)</translation>
    </message>
    <message>
        <source>Add Co&amp;mment</source>
        <translation>添加注释(&amp;M)</translation>
    </message>
    <message>
        <source>Add &amp;Element</source>
        <translation>添加元素(&amp;E)</translation>
    </message>
    <message>
        <source>Set Execution &amp;Order</source>
        <translation>设置执行顺序(&amp;O)</translation>
    </message>
    <message>
        <source>Show the execution order and click the elements in the order they are to run</source>
        <translation>显示执行顺序，并按要运行的顺序单击各元素</translation>
    </message>
    <message>
        <source>R&amp;eplace...</source>
        <translation>替换(&amp;H)...</translation>
    </message>
    <message>
        <source>Where &amp;Used</source>
        <translation>使用位置(&amp;W)</translation>
    </message>
</context>
<context>
    <name>CFBDBlockDescription</name>
    <message>
        <source>Bitwise AND of all inputs: OUT is TRUE only when every input is TRUE</source>
        <translation>所有输入的按位与：仅当每个输入都为 TRUE 时 OUT 为 TRUE</translation>
    </message>
    <message>
        <source>Bitwise OR of all inputs: OUT is TRUE when any input is TRUE</source>
        <translation>所有输入的按位或：任一输入为 TRUE 时 OUT 为 TRUE</translation>
    </message>
    <message>
        <source>Bitwise exclusive OR of all inputs: OUT is TRUE when an odd number of inputs is TRUE</source>
        <translation>所有输入的按位异或：为 TRUE 的输入个数为奇数时 OUT 为 TRUE</translation>
    </message>
    <message>
        <source>Bitwise negation: OUT is IN with every bit inverted</source>
        <translation>按位取反：OUT 为 IN 的每一位取反</translation>
    </message>
    <message>
        <source>Shift left: OUT is IN shifted left by N bits, zeros filled in on the right</source>
        <translation>左移：OUT 为 IN 左移 N 位，右侧补零</translation>
    </message>
    <message>
        <source>Shift right: OUT is IN shifted right by N bits, zeros filled in on the left</source>
        <translation>右移：OUT 为 IN 右移 N 位，左侧补零</translation>
    </message>
    <message>
        <source>Rotate left: OUT is IN rotated left by N bits, the bits leaving on the left entering on the right</source>
        <translation>循环左移：OUT 为 IN 循环左移 N 位，从左侧移出的位从右侧移入</translation>
    </message>
    <message>
        <source>Rotate right: OUT is IN rotated right by N bits, the bits leaving on the right entering on the left</source>
        <translation>循环右移：OUT 为 IN 循环右移 N 位，从右侧移出的位从左侧移入</translation>
    </message>
    <message>
        <source>Set-dominant bistable: S1 sets Q1, R resets it; S1 wins when both are TRUE</source>
        <translation>置位优先双稳态：S1 置位 Q1，R 复位 Q1；两者均为 TRUE 时 S1 优先</translation>
    </message>
    <message>
        <source>Reset-dominant bistable: S sets Q1, R1 resets it; R1 wins when both are TRUE</source>
        <translation>复位优先双稳态：S 置位 Q1，R1 复位 Q1；两者均为 TRUE 时 R1 优先</translation>
    </message>
    <message>
        <source>Rising edge detection: Q is TRUE for one execution when CLK changes from FALSE to TRUE</source>
        <translation>上升沿检测：CLK 由 FALSE 变为 TRUE 时，Q 在一次执行中为 TRUE</translation>
    </message>
    <message>
        <source>Falling edge detection: Q is TRUE for one execution when CLK changes from TRUE to FALSE</source>
        <translation>下降沿检测：CLK 由 TRUE 变为 FALSE 时，Q 在一次执行中为 TRUE</translation>
    </message>
    <message>
        <source>Up counter: each rising edge of CU counts CV up, R resets it to 0; Q is TRUE when CV &gt;= PV</source>
        <translation>加计数器：CU 的每个上升沿使 CV 加一，R 将其复位为 0；CV &gt;= PV 时 Q 为 TRUE</translation>
    </message>
    <message>
        <source>Down counter: each rising edge of CD counts CV down, LD loads PV; Q is TRUE when CV &lt;= 0</source>
        <translation>减计数器：CD 的每个上升沿使 CV 减一，LD 装入 PV；CV &lt;= 0 时 Q 为 TRUE</translation>
    </message>
    <message>
        <source>Up-down counter: CU counts CV up, CD counts it down, R resets it to 0, LD loads PV; QU is CV &gt;= PV, QD is CV &lt;= 0</source>
        <translation>加减计数器：CU 使 CV 加一，CD 使其减一，R 将其复位为 0，LD 装入 PV；QU 为 CV &gt;= PV，QD 为 CV &lt;= 0</translation>
    </message>
    <message>
        <source>Pulse timer: a rising edge of IN makes Q TRUE for the time PT; ET is the elapsed time</source>
        <translation>脉冲定时器：IN 的上升沿使 Q 在 PT 时间内为 TRUE；ET 为已过时间</translation>
    </message>
    <message>
        <source>On-delay timer: Q turns TRUE when IN has been TRUE for PT; ET is the elapsed time</source>
        <translation>接通延时定时器：IN 持续为 TRUE 达 PT 时 Q 变为 TRUE；ET 为已过时间</translation>
    </message>
    <message>
        <source>Off-delay timer: Q turns TRUE with IN and FALSE when IN has been FALSE for PT; ET is the elapsed time</source>
        <translation>断开延时定时器：Q 随 IN 变为 TRUE，IN 持续为 FALSE 达 PT 时变为 FALSE；ET 为已过时间</translation>
    </message>
    <message>
        <source>Greater than: OUT is TRUE when each input is greater than the next (IN1 &gt; IN2 &gt; ...)</source>
        <translation>大于：每个输入都大于下一个输入时 OUT 为 TRUE（IN1 &gt; IN2 &gt; ...）</translation>
    </message>
    <message>
        <source>Greater or equal: OUT is TRUE when each input is greater than or equal to the next (IN1 &gt;= IN2 &gt;= ...)</source>
        <translation>大于等于：每个输入都大于或等于下一个输入时 OUT 为 TRUE（IN1 &gt;= IN2 &gt;= ...）</translation>
    </message>
    <message>
        <source>Equal: OUT is TRUE when all inputs are equal</source>
        <translation>等于：所有输入都相等时 OUT 为 TRUE</translation>
    </message>
    <message>
        <source>Less or equal: OUT is TRUE when each input is less than or equal to the next (IN1 &lt;= IN2 &lt;= ...)</source>
        <translation>小于等于：每个输入都小于或等于下一个输入时 OUT 为 TRUE（IN1 &lt;= IN2 &lt;= ...）</translation>
    </message>
    <message>
        <source>Less than: OUT is TRUE when each input is less than the next (IN1 &lt; IN2 &lt; ...)</source>
        <translation>小于：每个输入都小于下一个输入时 OUT 为 TRUE（IN1 &lt; IN2 &lt; ...）</translation>
    </message>
    <message>
        <source>Not equal: OUT is TRUE when IN1 and IN2 differ</source>
        <translation>不等于：IN1 与 IN2 不同时 OUT 为 TRUE</translation>
    </message>
    <message>
        <source>Addition: OUT is the sum of all inputs</source>
        <translation>加法：OUT 为所有输入之和</translation>
    </message>
    <message>
        <source>Subtraction: OUT is IN1 - IN2</source>
        <translation>减法：OUT 为 IN1 - IN2</translation>
    </message>
    <message>
        <source>Multiplication: OUT is the product of all inputs</source>
        <translation>乘法：OUT 为所有输入之积</translation>
    </message>
    <message>
        <source>Division: OUT is IN1 / IN2; a division of integers truncates toward zero</source>
        <translation>除法：OUT 为 IN1 / IN2；整数除法向零截断</translation>
    </message>
    <message>
        <source>Modulo: OUT is the remainder of IN1 divided by IN2, 0 when IN2 is 0</source>
        <translation>取模：OUT 为 IN1 除以 IN2 的余数，IN2 为 0 时为 0</translation>
    </message>
    <message>
        <source>Absolute value: OUT is IN without its sign</source>
        <translation>绝对值：OUT 为 IN 去掉符号后的值</translation>
    </message>
    <message>
        <source>Square root: OUT is the square root of IN</source>
        <translation>平方根：OUT 为 IN 的平方根</translation>
    </message>
    <message>
        <source>Natural logarithm: OUT is the logarithm of IN to base e</source>
        <translation>自然对数：OUT 为 IN 以 e 为底的对数</translation>
    </message>
    <message>
        <source>Common logarithm: OUT is the logarithm of IN to base 10</source>
        <translation>常用对数：OUT 为 IN 以 10 为底的对数</translation>
    </message>
    <message>
        <source>Natural exponential: OUT is e raised to the power IN</source>
        <translation>自然指数：OUT 为 e 的 IN 次幂</translation>
    </message>
    <message>
        <source>Sine: OUT is the sine of the angle IN, in radians</source>
        <translation>正弦：OUT 为角 IN（弧度）的正弦</translation>
    </message>
    <message>
        <source>Cosine: OUT is the cosine of the angle IN, in radians</source>
        <translation>余弦：OUT 为角 IN（弧度）的余弦</translation>
    </message>
    <message>
        <source>Tangent: OUT is the tangent of the angle IN, in radians</source>
        <translation>正切：OUT 为角 IN（弧度）的正切</translation>
    </message>
    <message>
        <source>Arc sine: OUT is the angle, in radians, whose sine is IN</source>
        <translation>反正弦：OUT 为正弦等于 IN 的角（弧度）</translation>
    </message>
    <message>
        <source>Arc cosine: OUT is the angle, in radians, whose cosine is IN</source>
        <translation>反余弦：OUT 为余弦等于 IN 的角（弧度）</translation>
    </message>
    <message>
        <source>Arc tangent: OUT is the angle, in radians, whose tangent is IN</source>
        <translation>反正切：OUT 为正切等于 IN 的角（弧度）</translation>
    </message>
    <message>
        <source>Exponentiation: OUT is IN1 raised to the power IN2</source>
        <translation>幂运算：OUT 为 IN1 的 IN2 次幂</translation>
    </message>
    <message>
        <source>Duration addition: OUT is the duration IN1 + IN2</source>
        <translation>时长加法：OUT 为时长 IN1 + IN2</translation>
    </message>
    <message>
        <source>Duration subtraction: OUT is the duration IN1 - IN2</source>
        <translation>时长减法：OUT 为时长 IN1 - IN2</translation>
    </message>
    <message>
        <source>Assignment: OUT is a copy of IN</source>
        <translation>赋值：OUT 为 IN 的副本</translation>
    </message>
    <message>
        <source>Binary selection: OUT is IN0 when G is FALSE and IN1 when G is TRUE</source>
        <translation>二选一：G 为 FALSE 时 OUT 为 IN0，G 为 TRUE 时为 IN1</translation>
    </message>
    <message>
        <source>Maximum: OUT is the largest of the inputs</source>
        <translation>最大值：OUT 为输入中的最大者</translation>
    </message>
    <message>
        <source>Minimum: OUT is the smallest of the inputs</source>
        <translation>最小值：OUT 为输入中的最小者</translation>
    </message>
    <message>
        <source>Limitation: OUT is IN kept between the minimum MN and the maximum MX</source>
        <translation>限幅：OUT 为限制在最小值 MN 与最大值 MX 之间的 IN</translation>
    </message>
    <message>
        <source>Multiplexer: OUT is the input K selects, IN0 when K is 0, IN1 when K is 1 and so on</source>
        <translation>多路选择：OUT 为 K 所选的输入，K 为 0 时为 IN0，K 为 1 时为 IN1，依此类推</translation>
    </message>
    <message>
        <source>Truncation: OUT is IN without its fraction, rounded toward zero</source>
        <translation>截断：OUT 为去掉小数部分的 IN，向零取整</translation>
    </message>
    <message>
        <source>Length: OUT is the number of characters of IN</source>
        <translation>长度：OUT 为 IN 的字符数</translation>
    </message>
    <message>
        <source>Left part: OUT is the first L characters of IN</source>
        <translation>左部：OUT 为 IN 的前 L 个字符</translation>
    </message>
    <message>
        <source>Right part: OUT is the last L characters of IN</source>
        <translation>右部：OUT 为 IN 的后 L 个字符</translation>
    </message>
    <message>
        <source>Middle part: OUT is L characters of IN from the P-th character on</source>
        <translation>中部：OUT 为 IN 从第 P 个字符起的 L 个字符</translation>
    </message>
    <message>
        <source>Concatenation: OUT is the inputs joined in order</source>
        <translation>连接：OUT 为按顺序连接的各输入</translation>
    </message>
    <message>
        <source>Insertion: OUT is IN1 with IN2 inserted after its P-th character</source>
        <translation>插入：OUT 为在 IN1 的第 P 个字符之后插入 IN2 的结果</translation>
    </message>
    <message>
        <source>Deletion: OUT is IN without the L characters from its P-th character on</source>
        <translation>删除：OUT 为 IN 删去从第 P 个字符起的 L 个字符的结果</translation>
    </message>
    <message>
        <source>Replacement: OUT is IN1 with the L characters from its P-th character on replaced by IN2</source>
        <translation>替换：OUT 为将 IN1 中从第 P 个字符起的 L 个字符替换为 IN2 的结果</translation>
    </message>
    <message>
        <source>Search: OUT is the position of the first occurrence of IN2 in IN1, 0 when there is none</source>
        <translation>查找：OUT 为 IN2 在 IN1 中首次出现的位置，未找到时为 0</translation>
    </message>
    <message>
        <source>Duration multiplication: OUT is the duration IN1 times IN2</source>
        <translation>时长乘法：OUT 为时长 IN1 乘以 IN2</translation>
    </message>
    <message>
        <source>Duration division: OUT is the duration IN1 divided by IN2</source>
        <translation>时长除法：OUT 为时长 IN1 除以 IN2</translation>
    </message>
    <message>
        <source>Time of day plus duration: OUT is the time of day IN1 later by IN2</source>
        <translation>时刻加时长：OUT 为时刻 IN1 推后 IN2</translation>
    </message>
    <message>
        <source>Date and time plus duration: OUT is IN1 later by IN2</source>
        <translation>日期时间加时长：OUT 为 IN1 推后 IN2</translation>
    </message>
    <message>
        <source>Date difference: OUT is the duration from date IN2 to date IN1</source>
        <translation>日期差：OUT 为从日期 IN2 到日期 IN1 的时长</translation>
    </message>
    <message>
        <source>Time of day minus duration: OUT is the time of day IN1 earlier by IN2</source>
        <translation>时刻减时长：OUT 为时刻 IN1 提前 IN2</translation>
    </message>
    <message>
        <source>Time of day difference: OUT is the duration from IN2 to IN1</source>
        <translation>时刻差：OUT 为从 IN2 到 IN1 的时长</translation>
    </message>
    <message>
        <source>Date and time minus duration: OUT is IN1 earlier by IN2</source>
        <translation>日期时间减时长：OUT 为 IN1 提前 IN2</translation>
    </message>
    <message>
        <source>Date and time difference: OUT is the duration from IN2 to IN1</source>
        <translation>日期时间差：OUT 为从 IN2 到 IN1 的时长</translation>
    </message>
    <message>
        <source>Date and time of day joined: OUT is the date IN1 at the time of day IN2</source>
        <translation>日期与时刻合并：OUT 为日期 IN1 的时刻 IN2</translation>
    </message>
    <message>
        <source>Time of day part: OUT is the time of day of the date and time IN</source>
        <translation>时刻部分：OUT 为日期时间 IN 的时刻</translation>
    </message>
    <message>
        <source>Date part: OUT is the date of the date and time IN</source>
        <translation>日期部分：OUT 为日期时间 IN 的日期</translation>
    </message>
    <message>
        <source>Date from its parts: OUT is the date YEAR-MONTH-DAY</source>
        <translation>由各部分组成日期：OUT 为日期 YEAR-MONTH-DAY</translation>
    </message>
    <message>
        <source>Time of day from its parts: OUT is HOUR:MINUTE:SECOND.MILLISECOND</source>
        <translation>由各部分组成时刻：OUT 为 HOUR:MINUTE:SECOND.MILLISECOND</translation>
    </message>
    <message>
        <source>Date and time from its parts: OUT is the date and time from YEAR to MILLISECOND</source>
        <translation>由各部分组成日期时间：OUT 为由 YEAR 至 MILLISECOND 给出的日期时间</translation>
    </message>
    <message>
        <source>Date into its parts: the YEAR, MONTH and DAY of IN</source>
        <translation>拆分日期：IN 的 YEAR、MONTH 和 DAY</translation>
    </message>
    <message>
        <source>Time of day into its parts: the HOUR, MINUTE, SECOND and MILLISECOND of IN</source>
        <translation>拆分时刻：IN 的 HOUR、MINUTE、SECOND 和 MILLISECOND</translation>
    </message>
    <message>
        <source>Date and time into its parts: the YEAR to MILLISECOND of IN</source>
        <translation>拆分日期时间：IN 的 YEAR 至 MILLISECOND</translation>
    </message>
    <message>
        <source>Day of the week: OUT is the weekday of the date IN, 0 for Sunday to 6 for Saturday</source>
        <translation>星期几：OUT 为日期 IN 是星期几，0 为星期日至 6 为星期六</translation>
    </message>
    <message>
        <source>Input variable: brings the value of a variable or a literal into the diagram</source>
        <translation>输入变量：将变量的值或字面量引入图中</translation>
    </message>
    <message>
        <source>Output variable: writes the value on its input to a variable</source>
        <translation>输出变量：将其输入上的值写入变量</translation>
    </message>
    <message>
        <source>BCD to binary: OUT is the number the BCD-coded bit string IN holds, a decimal digit in every four bits</source>
        <translation>BCD 转二进制：OUT 为 BCD 编码位串 IN 所表示的数，每四位一个十进制数字</translation>
    </message>
    <message>
        <source>Binary to BCD: OUT is the number IN coded as BCD, a decimal digit in every four bits</source>
        <translation>二进制转 BCD：OUT 为以 BCD 编码的数 IN，每四位一个十进制数字</translation>
    </message>
    <message>
        <source>Type conversion: OUT is the %1 IN as %2</source>
        <translation>类型转换：OUT 为 %1 类型的 IN 转换为 %2</translation>
    </message>
    <message>
        <source>Truncation: OUT is the %1 IN without its fraction, as %2</source>
        <translation>截断：OUT 为 %1 类型的 IN 去掉小数部分，作为 %2</translation>
    </message>
    <message>
        <source>%1 (PV and CV of type %2)</source>
        <translation>%1（PV 和 CV 的类型为 %2）</translation>
    </message>
    <message>
        <source>%1 (PT and ET of type %2)</source>
        <translation>%1（PT 和 ET 的类型为 %2）</translation>
    </message>
    <message>
        <source>Type conversion: OUT is the %1 IN as %2, counted in seconds since 1970-01-01</source>
        <translation>类型转换：OUT 为 %1 类型的 IN 转换为 %2，以自 1970-01-01 起的秒数计</translation>
    </message>
    <message>
        <source>Type conversion: OUT is the %1 IN as %2, counted in milliseconds since midnight</source>
        <translation>类型转换：OUT 为 %1 类型的 IN 转换为 %2，以自午夜起的毫秒数计</translation>
    </message>
</context>
<context>
    <name>CFBDBlockItem</name>
    <message>
        <source>in-out</source>
        <translation>输入输出</translation>
    </message>
    <message>
        <source>negated</source>
        <translation>取反</translation>
    </message>
    <message>
        <source>rising edge</source>
        <translation>上升沿</translation>
    </message>
    <message>
        <source>falling edge</source>
        <translation>下降沿</translation>
    </message>
    <message>
        <source>set</source>
        <translation>置位</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>Unknown block type %1: drawn with the pins the file gives it</source>
        <translation>未知的块类型 %1：按文件给出的引脚绘制</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>错误：%1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>警告：%1</translation>
    </message>
</context>
<context>
    <name>CFBDBlockLibrary</name>
    <message>
        <source>Bit Logic</source>
        <translation>位逻辑</translation>
    </message>
    <message>
        <source>Bistables</source>
        <translation>双稳态元件</translation>
    </message>
    <message>
        <source>Edge Detection</source>
        <translation>边沿检测</translation>
    </message>
    <message>
        <source>Counters</source>
        <translation>计数器</translation>
    </message>
    <message>
        <source>Timers</source>
        <translation>定时器</translation>
    </message>
    <message>
        <source>Comparison</source>
        <translation>比较</translation>
    </message>
    <message>
        <source>Arithmetic</source>
        <translation>算术运算</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Type Conversion</source>
        <translation>类型转换</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>变量</translation>
    </message>
    <message>
        <source>Character Strings</source>
        <translation>字符串</translation>
    </message>
    <message>
        <source>Time and Date</source>
        <translation>时间与日期</translation>
    </message>
</context>
<context>
    <name>CFBDBlockShape</name>
    <message>
        <source>Only a block has EN and ENO</source>
        <translation>只有块才有 EN 和 ENO</translation>
    </message>
    <message>
        <source>%1 takes no more inputs</source>
        <translation>%1 不能再增加输入</translation>
    </message>
    <message>
        <source>%1 keeps at least this many inputs</source>
        <translation>%1 至少保留这么多输入</translation>
    </message>
    <message>
        <source>This input of %1 cannot be taken away</source>
        <translation>无法删除 %1 的此输入</translation>
    </message>
</context>
<context>
    <name>CFBDBodyExtractor</name>
    <message>
        <source>Line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
    <message>
        <source>&lt;%1&gt; has no %2</source>
        <translation>&lt;%1&gt; 没有 %2</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; is not a number</source>
        <translation>%1“%2”不是数字</translation>
    </message>
    <message>
        <source>%1 %2 is out of range (at most %3 either way)</source>
        <translation>%1 %2 超出范围（正负最多 %3）</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; is not a number from 0 to %3</source>
        <translation>%1“%2”不是 0 到 %3 之间的数字</translation>
    </message>
    <message>
        <source>%1 %2 is larger than %3, the largest the editor holds</source>
        <translation>%1 %2 大于 %3，即编辑器可容纳的最大值</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; is not a boolean</source>
        <translation>%1“%2”不是布尔值</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; is not none, rising or falling</source>
        <translation>%1“%2”不是 none、rising 或 falling</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; is not none, set or reset</source>
        <translation>%1“%2”不是 none、set 或 reset</translation>
    </message>
    <message>
        <source>an input has more than one connection</source>
        <translation>一个输入有多条连线</translation>
    </message>
    <message>
        <source>block %1: type %2 is not in the library; its pins are as the file gives them (line %3)</source>
        <translation>块 %1：类型 %2 不在库中；其引脚按文件给出（第 %3 行）</translation>
    </message>
    <message>
        <source>a variable in &lt;%1&gt; has no formalParameter</source>
        <translation>&lt;%1&gt; 中的一个变量没有 formalParameter</translation>
    </message>
    <message>
        <source>block %1 lists pin &apos;%2&apos; twice</source>
        <translation>块 %1 将引脚“%2”列出了两次</translation>
    </message>
    <message>
        <source>localId %1 is used twice</source>
        <translation>localId %1 被使用了两次</translation>
    </message>
    <message>
        <source>%1 %2 (line %3)</source>
        <translation>%1 %2（第 %3 行）</translation>
    </message>
    <message>
        <source>%1 (line %2)</source>
        <translation>%1（第 %2 行）</translation>
    </message>
    <message>
        <source>&lt;%1&gt; has no localId</source>
        <translation>&lt;%1&gt; 没有 localId</translation>
    </message>
    <message>
        <source>%1 %2 has no position</source>
        <translation>%1 %2 没有位置</translation>
    </message>
    <message>
        <source>%1 %2 has a negative size</source>
        <translation>%1 %2 的尺寸为负</translation>
    </message>
    <message>
        <source>block %1 has no typeName</source>
        <translation>块 %1 没有 typeName</translation>
    </message>
    <message>
        <source>a connection names localId %1, which the diagram does not hold</source>
        <translation>一条连线引用了图中不存在的 localId %1</translation>
    </message>
    <message>
        <source>a connection starts at %1, which has no output</source>
        <translation>一条连线起始于没有输出的 %1</translation>
    </message>
    <message>
        <source>block %1 has no output &apos;%2&apos;</source>
        <translation>块 %1 没有输出“%2”</translation>
    </message>
</context>
<context>
    <name>CFBDBodyTextView</name>
    <message>
        <source>Back to Diagram</source>
        <translation>返回图</translation>
    </message>
    <message>
        <source>%1 (read-only)</source>
        <translation>%1（只读）</translation>
    </message>
</context>
<context>
    <name>CFBDCanvasCommands</name>
    <message>
        <source>Select two or more elements to align</source>
        <translation>请选择两个或更多元素进行对齐</translation>
    </message>
    <message>
        <source>&amp;Align</source>
        <translation>对齐(&amp;L)</translation>
    </message>
    <message>
        <source>Add &amp;Element</source>
        <translation>添加元素(&amp;E)</translation>
    </message>
</context>
<context>
    <name>CFBDCommentHandle</name>
    <message>
        <source>Drag to resize the comment</source>
        <translation>拖动以调整注释大小</translation>
    </message>
</context>
<context>
    <name>CFBDCompileBudget</name>
    <message>
        <source>the program</source>
        <translation>该程序</translation>
    </message>
    <message>
        <source>%1: calls nested more than %2 deep</source>
        <translation>%1：调用嵌套深度超过 %2</translation>
    </message>
    <message>
        <source>%1: more than %2 instances</source>
        <translation>%1：实例超过 %2 个</translation>
    </message>
    <message>
        <source>%1: more than %2 operations</source>
        <translation>%1：操作超过 %2 个</translation>
    </message>
</context>
<context>
    <name>CFBDConfigurationRun</name>
    <message>
        <source>program %1: no task named %2</source>
        <translation>程序 %1：没有名为 %2 的任务</translation>
    </message>
    <message>
        <source>program %1: %2</source>
        <translation>程序 %1：%2</translation>
    </message>
    <message>
        <source>no POU named %1</source>
        <translation>没有名为 %1 的 POU</translation>
    </message>
    <message>
        <source>%1 cannot be run: %2</source>
        <translation>%1 无法运行：%2</translation>
    </message>
    <message>
        <source>program %1: a second %2</source>
        <translation>程序 %1：第二个 %2</translation>
    </message>
    <message>
        <source>task %1: %2 is no BOOL global</source>
        <translation>任务 %1：%2 不是 BOOL 型全局变量</translation>
    </message>
    <message>
        <source>task %1: interval %2 is no time above T#0ms</source>
        <translation>任务 %1：间隔 %2 不是大于 T#0ms 的时间</translation>
    </message>
</context>
<context>
    <name>CFBDDeclarationRules</name>
    <message>
        <source>a variable needs a type</source>
        <translation>变量需要数据类型</translation>
    </message>
    <message>
        <source>%1 is not a type: neither elementary nor declared in the project</source>
        <translation>%1 不是数据类型：既不是基本类型，也未在项目中声明</translation>
    </message>
    <message>
        <source>%1 is not a direct address: write %IX0.0, %QW3, %MD10 or %I*</source>
        <translation>%1 不是直接地址：请写成 %IX0.0、%QW3、%MD10 或 %I*</translation>
    </message>
    <message>
        <source>%1 at %2: the address holds %3 bit(s), %4 needs %5</source>
        <translation>%1 位于 %2：该地址容纳 %3 位，%4 需要 %5 位</translation>
    </message>
    <message>
        <source>%1 is an instance of %2 and takes no initial value</source>
        <translation>%1 是 %2 的实例，不能有初始值</translation>
    </message>
    <message>
        <source>%1 is no initial value for %2 of type %3: %4</source>
        <translation>%1 不是类型为 %3 的 %2 的有效初始值：%4</translation>
    </message>
    <message>
        <source>a variable of this section cannot be RETAIN</source>
        <translation>此区段的变量不能为 RETAIN</translation>
    </message>
    <message>
        <source>a variable of this section cannot be CONSTANT</source>
        <translation>此区段的变量不能为 CONSTANT</translation>
    </message>
    <message>
        <source>a variable cannot be both RETAIN and CONSTANT</source>
        <translation>变量不能同时为 RETAIN 和 CONSTANT</translation>
    </message>
</context>
<context>
    <name>CFBDDeclarations</name>
    <message>
        <source>Renamed %1 to %2 here and in %3 other bodies</source>
        <translation>已将 %1 重命名为 %2（此处及其他 %3 个程序体）</translation>
    </message>
    <message>
        <source>not read, so not renamed: %1</source>
        <translation>无法读取，因此未重命名：%1</translation>
    </message>
    <message>
        <source>the diagram belongs to no project</source>
        <translation>该图不属于任何项目</translation>
    </message>
</context>
<context>
    <name>CFBDDiagramDifference</name>
    <message>
        <source>no difference in elements or wires</source>
        <translation>元素和连线均无差异</translation>
    </message>
    <message>
        <source>%n element(s) added</source>
        <translation>添加了 %n 个元素</translation>
    </message>
    <message>
        <source>%n element(s) removed</source>
        <translation>删除了 %n 个元素</translation>
    </message>
    <message>
        <source>%n element(s) moved</source>
        <translation>移动了 %n 个元素</translation>
    </message>
    <message>
        <source>%n element(s) changed</source>
        <translation>更改了 %n 个元素</translation>
    </message>
    <message>
        <source>%n wire(s) added</source>
        <translation>添加了 %n 条连线</translation>
    </message>
    <message>
        <source>%n wire(s) removed</source>
        <translation>删除了 %n 条连线</translation>
    </message>
</context>
<context>
    <name>CFBDDiagramEditor</name>
    <message>
        <source>Not changed: no edit permission</source>
        <translation>未更改：没有编辑权限</translation>
    </message>
    <message>
        <source>Not placed: no block type %1</source>
        <translation>未放置：没有块类型 %1</translation>
    </message>
    <message>
        <source>Not placed: every local id is taken</source>
        <translation>未放置：所有本地 ID 均已占用</translation>
    </message>
    <message>
        <source>Place %1</source>
        <translation>放置 %1</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>Move Wire Segment</source>
        <translation>移动连线段</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>重新连接</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Not renamed: %1</source>
        <translation>未重命名：%1</translation>
    </message>
    <message>
        <source>Not renamed: another block is called %1</source>
        <translation>未重命名：已有另一个块名为 %1</translation>
    </message>
    <message>
        <source>Not renamed: a variable needs an expression</source>
        <translation>未重命名：变量需要一个表达式</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Nothing to paste</source>
        <translation>没有可粘贴的内容</translation>
    </message>
    <message>
        <source>Not pasted: every local id is taken</source>
        <translation>未粘贴：所有本地 ID 均已占用</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Not changed: %1</source>
        <translation>未更改：%1</translation>
    </message>
    <message>
        <source>Not changed: %1 is declared twice</source>
        <translation>未更改：%1 被声明了两次</translation>
    </message>
    <message>
        <source>Not changed: %1 is not a type</source>
        <translation>未更改：%1 不是类型</translation>
    </message>
    <message>
        <source>Edit Variables</source>
        <translation>编辑变量</translation>
    </message>
    <message>
        <source>Restore Unsaved Changes</source>
        <translation>恢复未保存的更改</translation>
    </message>
    <message>
        <source>Not renamed: a variable is called %1</source>
        <translation>未重命名：已有变量名为 %1</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>调整大小</translation>
    </message>
    <message>
        <source>Not changed: pin %1 takes no such qualifier</source>
        <translation>未更改：引脚 %1 不接受此限定符</translation>
    </message>
    <message>
        <source>Change Pin %1</source>
        <translation>更改引脚 %1</translation>
    </message>
    <message>
        <source>Show EN/ENO</source>
        <translation>显示 EN/ENO</translation>
    </message>
    <message>
        <source>Hide EN/ENO</source>
        <translation>隐藏 EN/ENO</translation>
    </message>
    <message>
        <source>Add Input</source>
        <translation>添加输入</translation>
    </message>
    <message>
        <source>Not changed: every input that may go has a wire</source>
        <translation>未更改：每个可删除的输入都已连线</translation>
    </message>
    <message>
        <source>Not changed: %1 keeps at least this many inputs</source>
        <translation>未更改：%1 至少保留这么多输入</translation>
    </message>
    <message>
        <source>Remove Input</source>
        <translation>删除输入</translation>
    </message>
    <message>
        <source>Set Execution Order</source>
        <translation>设置执行顺序</translation>
    </message>
    <message>
        <source>Insert %1</source>
        <translation>插入 %1</translation>
    </message>
    <message>
        <source>Not wired: %1</source>
        <translation>未连接：%1</translation>
    </message>
    <message>
        <source>Blocks follow the new interface; wires no pin keeps are gone: %1</source>
        <translation>块已按新接口更新；没有对应引脚的连线已删除：%1</translation>
    </message>
    <message>
        <source>Deleted with the declaration it alone used: %1 (Undo brings both back)</source>
        <translation>已连同仅在此使用的声明一起删除：%1（撤销可同时恢复两者）</translation>
    </message>
</context>
<context>
    <name>CFBDDiagramExporter</name>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)</source>
        <translation>PNG 图像 (*.png);;SVG 绘图 (*.svg);;PDF 文档 (*.pdf)</translation>
    </message>
    <message>
        <source>The PNG image could not be written</source>
        <translation>无法写入 PNG 图像</translation>
    </message>
    <message>
        <source>Function block diagram %1</source>
        <translation>功能块图 %1</translation>
    </message>
    <message>
        <source>The SVG drawing could not be written</source>
        <translation>无法写入 SVG 绘图</translation>
    </message>
    <message>
        <source>The PDF document could not be written</source>
        <translation>无法写入 PDF 文档</translation>
    </message>
    <message>
        <source>%1: not a picture format the editor writes (PNG, SVG, PDF)</source>
        <translation>%1：不是编辑器可写入的图片格式（PNG、SVG、PDF）</translation>
    </message>
    <message>
        <source>cannot print to a file: %1</source>
        <translation>无法打印到文件：%1</translation>
    </message>
    <message>
        <source>The printer could not print the diagram</source>
        <translation>打印机无法打印该图</translation>
    </message>
</context>
<context>
    <name>CFBDDiagramLock</name>
    <message>
        <source>open for editing by %1</source>
        <translation>正由 %1 打开编辑</translation>
    </message>
    <message>
        <source>not lockable: %1 keeps changing</source>
        <translation>无法锁定：%1 一直在变化</translation>
    </message>
    <message>
        <source>not lockable: %1 is %2, not a lock file</source>
        <translation>无法锁定：%1 是%2，不是锁文件</translation>
    </message>
    <message>
        <source>not lockable: %1 is not a lock file (%2)</source>
        <translation>无法锁定：%1 不是锁文件（%2）</translation>
    </message>
    <message>
        <source>open for editing by another editor (%1 holds no record of it)</source>
        <translation>正由另一个编辑器打开编辑（%1 中没有相关记录）</translation>
    </message>
</context>
<context>
    <name>CFBDDiagramScene</name>
    <message>
        <source>Fits</source>
        <translation>适应</translation>
    </message>
</context>
<context>
    <name>CFBDDiagramSession</name>
    <message>
        <source>the diagram was changed before it was answered</source>
        <translation>在回答之前图已被更改</translation>
    </message>
    <message>
        <source>open for editing by another editor</source>
        <translation>正由另一个编辑器打开编辑</translation>
    </message>
    <message>
        <source>Read-only: %1 is %2</source>
        <translation>只读：%1 是%2</translation>
    </message>
    <message>
        <source>Unsaved changes could not be kept: %1</source>
        <translation>无法保留未保存的更改：%1</translation>
    </message>
    <message>
        <source>%1 has unsaved changes from %2.</source>
        <translation>%1 有来自 %2 的未保存更改。</translation>
    </message>
    <message>
        <source>Unsaved changes of %1 not offered (%2); they could not be moved aside</source>
        <translation>未提供 %1 的未保存更改（%2）；无法将其移到一旁</translation>
    </message>
    <message>
        <source>Unsaved changes of %1 not offered (%2); kept aside as %3</source>
        <translation>未提供 %1 的未保存更改（%2）；已另存为 %3</translation>
    </message>
    <message>
        <source>Unsaved changes restored; save to keep them</source>
        <translation>已恢复未保存的更改；请保存以保留</translation>
    </message>
    <message>
        <source>Unsaved changes of %1 discarded</source>
        <translation>已放弃 %1 的未保存更改</translation>
    </message>
    <message>
        <source>Diagram name refused: %1; this diagram cannot be saved</source>
        <translation>图名称被拒绝：%1；此图无法保存</translation>
    </message>
    <message>
        <source>%1 has unsaved changes. Save them first?</source>
        <translation>%1 有未保存的更改。先保存吗？</translation>
    </message>
    <message>
        <source>%1 stays open with its unsaved changes: %2</source>
        <translation>%1 保持打开，保留未保存的更改：%2</translation>
    </message>
    <message>
        <source>it was not saved</source>
        <translation>它未被保存</translation>
    </message>
    <message>
        <source>New Diagram</source>
        <translation>新建图</translation>
    </message>
    <message>
        <source>Diagram name:</source>
        <translation>图名称：</translation>
    </message>
    <message>
        <source>Diagram name refused: %1</source>
        <translation>图名称被拒绝：%1</translation>
    </message>
    <message>
        <source>There is a diagram called %1 already; open it instead</source>
        <translation>已存在名为 %1 的图；请改为打开它</translation>
    </message>
    <message>
        <source>No diagrams in %1</source>
        <translation>%1 中没有图</translation>
    </message>
    <message>
        <source>Open Diagram</source>
        <translation>打开图</translation>
    </message>
    <message>
        <source>Diagram:</source>
        <translation>图：</translation>
    </message>
    <message>
        <source>Opened read-only: no edit permission</source>
        <translation>以只读方式打开：没有编辑权限</translation>
    </message>
    <message>
        <source>Reloaded %1 from disk</source>
        <translation>已从磁盘重新加载 %1</translation>
    </message>
    <message>
        <source>Not saved: %1 is %2</source>
        <translation>未保存：%1 是%2</translation>
    </message>
    <message>
        <source>Not saved: no edit permission</source>
        <translation>未保存：没有编辑权限</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>未保存：%1</translation>
    </message>
    <message>
        <source>Save Diagram</source>
        <translation>保存图</translation>
    </message>
    <message>
        <source>%1 was changed on disk since it was opened, by another editor or tool.</source>
        <translation>%1 自打开以来已在磁盘上被其他编辑器或工具更改。</translation>
    </message>
    <message>
        <source>Not saved: %1 was changed on disk</source>
        <translation>未保存：%1 已在磁盘上被更改</translation>
    </message>
    <message>
        <source>Save Diagram As</source>
        <translation>图另存为</translation>
    </message>
    <message>
        <source>Save As was cancelled</source>
        <translation>另存为已取消</translation>
    </message>
    <message>
        <source>There is a diagram called %1 already. Replace it?</source>
        <translation>已存在名为 %1 的图。要替换吗？</translation>
    </message>
    <message>
        <source>%1 was not to be replaced</source>
        <translation>%1 未被替换</translation>
    </message>
    <message>
        <source>refused: it holds another project</source>
        <translation>已拒绝：它包含另一个项目</translation>
    </message>
    <message>
        <source>%1; also changed: %2</source>
        <translation>%1；另外已更改：%2</translation>
    </message>
</context>
<context>
    <name>CFBDDiagramStore</name>
    <message>
        <source>the name is empty</source>
        <translation>名称为空</translation>
    </message>
    <message>
        <source>a name cannot hold a path separator</source>
        <translation>名称不能包含路径分隔符</translation>
    </message>
    <message>
        <source>a name cannot hold &quot;..&quot;</source>
        <translation>名称不能包含 &quot;..&quot;</translation>
    </message>
    <message>
        <source>a name cannot start with a dot</source>
        <translation>名称不能以点开头</translation>
    </message>
    <message>
        <source>a name cannot hold a NUL character</source>
        <translation>名称不能包含 NUL 字符</translation>
    </message>
    <message>
        <source>a name cannot hold control characters</source>
        <translation>名称不能包含控制字符</translation>
    </message>
    <message>
        <source>the name cannot be written as a file name</source>
        <translation>该名称无法写成文件名</translation>
    </message>
    <message>
        <source>the name is too long</source>
        <translation>名称过长</translation>
    </message>
    <message>
        <source>Diagram name refused: %1</source>
        <translation>图名称被拒绝：%1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Cannot make the diagram folder %1</source>
        <translation>无法创建图文件夹 %1</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>无法保存 %1：%2</translation>
    </message>
    <message>
        <source>Diagram name refused: %1 is %2, not a plain file in the diagram folder</source>
        <translation>图名称被拒绝：%1 是%2，不是图文件夹中的普通文件</translation>
    </message>
</context>
<context>
    <name>CFBDEngine</name>
    <message>
        <source>unknown variable %1</source>
        <translation>未知变量 %1</translation>
    </message>
    <message>
        <source>%1 takes %2, not %3</source>
        <translation>%1 需要 %2，而不是 %3</translation>
    </message>
    <message>
        <source>no value</source>
        <translation>无值</translation>
    </message>
    <message>
        <source>not enough memory to compile the program</source>
        <translation>内存不足，无法编译该程序</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1，第 %2 行：%3</translation>
    </message>
    <message>
        <source>configuration %1: %2</source>
        <translation>配置 %1：%2</translation>
    </message>
    <message>
        <source>no body for %1: run as stubs, their outputs keep their values</source>
        <translation>%1 没有程序体：作为桩运行，其输出保持原值</translation>
    </message>
    <message>
        <source>not declared: %1: run as variables that are set by hand</source>
        <translation>未声明：%1：作为手动设置的变量运行</translation>
    </message>
    <message>
        <source>%1 takes %2..%3, not %4</source>
        <translation>%1 的取值范围为 %2..%3，不能为 %4</translation>
    </message>
</context>
<context>
    <name>CFBDExecutionOrderMode</name>
    <message>
        <source>Click the elements in the order they are to run; Esc ends</source>
        <translation>按要运行的顺序单击各元素；按 Esc 结束</translation>
    </message>
    <message>
        <source>%1 runs as number %2</source>
        <translation>%1 作为第 %2 个运行</translation>
    </message>
</context>
<context>
    <name>CFBDFindBar</name>
    <message>
        <source>Find:</source>
        <translation>查找：</translation>
    </message>
    <message>
        <source>Name, type, comment or literal</source>
        <translation>名称、类型、注释或字面量</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>查找下一个(&amp;N)</translation>
    </message>
    <message>
        <source>Find &amp;Previous</source>
        <translation>查找上一个(&amp;P)</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一个</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一个</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>No match</source>
        <translation>无匹配</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>第 %1 个，共 %2 个</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>替换为：</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>全部替换(&amp;A)</translation>
    </message>
</context>
<context>
    <name>CFBDForceEditor</name>
    <message>
        <source>Enter forces the value, Shift+Enter writes it once, an empty value releases it, Esc cancels</source>
        <translation>Enter 强制该值，Shift+Enter 写入一次，空值解除强制，Esc 取消</translation>
    </message>
    <message>
        <source>Value of %1</source>
        <translation>%1 的值</translation>
    </message>
</context>
<context>
    <name>CFBDIdentifier</name>
    <message>
        <source>a name cannot be empty</source>
        <translation>名称不能为空</translation>
    </message>
    <message>
        <source>a name must start with a letter or an underscore</source>
        <translation>名称必须以字母或下划线开头</translation>
    </message>
    <message>
        <source>a name cannot hold two underscores in a row</source>
        <translation>名称不能包含连续两个下划线</translation>
    </message>
    <message>
        <source>a name can hold only letters A-Z, digits and underscores, not &apos;%1&apos;</source>
        <translation>名称只能包含字母 A-Z、数字和下划线，不能包含“%1”</translation>
    </message>
    <message>
        <source>a name cannot end with an underscore</source>
        <translation>名称不能以下划线结尾</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a keyword of the language</source>
        <translation>“%1”是语言的关键字</translation>
    </message>
</context>
<context>
    <name>CFBDInterfaceChange</name>
    <message>
        <source>%1: %2.%3</source>
        <translation>%1：%2.%3</translation>
    </message>
</context>
<context>
    <name>CFBDKeyboardWiring</name>
    <message>
        <source>Wire from %1: Up and Down choose the pin, Tab or the arrow keys the other end, Esc cancels</source>
        <translation>从 %1 连线：上下键选择引脚，Tab 或方向键选择另一端，Esc 取消</translation>
    </message>
    <message>
        <source>Wire from %1: this element has no pin for it</source>
        <translation>从 %1 连线：此元素没有可用的引脚</translation>
    </message>
    <message>
        <source>Wire from %1 to %2 fits; Enter connects</source>
        <translation>从 %1 到 %2 的连线可行；按 Enter 连接</translation>
    </message>
    <message>
        <source>Wire from %1 to %2: %3</source>
        <translation>从 %1 到 %2 的连线：%3</translation>
    </message>
</context>
<context>
    <name>CFBDLayoutKeeper</name>
    <message>
        <source>&amp;Panels</source>
        <translation>面板(&amp;P)</translation>
    </message>
    <message>
        <source>Show or hide the panels beside the canvas (Ctrl+Shift+P)</source>
        <translation>显示或隐藏画布旁的面板 (Ctrl+Shift+P)</translation>
    </message>
</context>
<context>
    <name>CFBDLibraryModel</name>
    <message>
        <source>%1
in: %2
out: %3</source>
        <translation>%1
输入：%2
输出：%3</translation>
    </message>
    <message>
        <source>All Blocks</source>
        <translation>所有块</translation>
    </message>
    <message>
        <source>%1 (project)</source>
        <translation>%1（项目）</translation>
    </message>
    <message>
        <source>Elements</source>
        <translation>元素</translation>
    </message>
</context>
<context>
    <name>CFBDLibraryPanel</name>
    <message>
        <source>Search blocks</source>
        <translation>搜索块</translation>
    </message>
</context>
<context>
    <name>CFBDMainWindow</name>
    <message>
        <source>Select one element to rename</source>
        <translation>请选择一个要重命名的元素</translation>
    </message>
    <message>
        <source>Diagram Tools</source>
        <translation>图工具</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation>工作区</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>变量</translation>
    </message>
    <message>
        <source>Blocks</source>
        <translation>块</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>问题</translation>
    </message>
    <message>
        <source>Business type</source>
        <translation>业务类型</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Zoom (Ctrl+wheel)</source>
        <translation>缩放 (Ctrl+滚轮)</translation>
    </message>
    <message>
        <source>Read-only: %1</source>
        <translation>只读：%1</translation>
    </message>
    <message>
        <source>%1 has no FBD body: read-only; its ST and IL bodies open from the Project tab</source>
        <translation>%1 没有 FBD 程序体：只读；其 ST 和 IL 程序体可从“项目”选项卡打开</translation>
    </message>
    <message numerus="yes">
        <source>Opened with %n element(s) not drawn (kept on saving): %1</source>
        <translation>
            <numerusform>已打开，有 %n 个元素未绘制（保存时保留）：%1</numerusform>
        </translation>
    </message>
    <message>
        <source>Problems (%1)</source>
        <translation>问题 (%1)</translation>
    </message>
    <message>
        <source>Diagram Editor</source>
        <translation>图编辑器</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>已保存 %1</translation>
    </message>
    <message>
        <source>Saved %1; %2</source>
        <translation>已保存 %1；%2</translation>
    </message>
    <message>
        <source>%1: read-only, kept as the file has it</source>
        <translation>%1：只读，按文件原样保留</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>只读</translation>
    </message>
    <message>
        <source>Not changed while the diagram runs: stop the simulation (Shift+F5) to edit it</source>
        <translation>图表运行时不能更改：请停止仿真 (Shift+F5) 后再编辑</translation>
    </message>
    <message>
        <source>Not replaced: read-only body</source>
        <translation>未替换：程序体为只读</translation>
    </message>
</context>
<context>
    <name>CFBDNamedLinks</name>
    <message>
        <source>another connector is called %1</source>
        <translation>另一个连接器名为 %1</translation>
    </message>
    <message>
        <source>another label is called %1</source>
        <translation>另一个标签名为 %1</translation>
    </message>
</context>
<context>
    <name>CFBDNewElement</name>
    <message>
        <source>Input variable</source>
        <translation>输入变量</translation>
    </message>
    <message>
        <source>Output variable</source>
        <translation>输出变量</translation>
    </message>
    <message>
        <source>In-out variable</source>
        <translation>输入输出变量</translation>
    </message>
    <message>
        <source>Connector</source>
        <translation>连接器</translation>
    </message>
    <message>
        <source>Continuation</source>
        <translation>延续</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>注释</translation>
    </message>
    <message>
        <source>Jump</source>
        <translation>跳转</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>块</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>表达式</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Reads a variable or a constant into the diagram</source>
        <translation>将变量或常量读入图中</translation>
    </message>
    <message>
        <source>Writes a value to a variable</source>
        <translation>将值写入变量</translation>
    </message>
    <message>
        <source>Writes a value to a variable and passes it on</source>
        <translation>将值写入变量并继续传递</translation>
    </message>
    <message>
        <source>Takes a value to the continuations of the same name</source>
        <translation>将值传给同名的延续</translation>
    </message>
    <message>
        <source>Gives out the value of the connector of the same name</source>
        <translation>输出同名连接器的值</translation>
    </message>
    <message>
        <source>Text on the sheet, of several lines</source>
        <translation>图纸上的文本，可多行</translation>
    </message>
    <message>
        <source>Continues at the label of its name when its input is TRUE</source>
        <translation>输入为 TRUE 时跳转到同名标签</translation>
    </message>
    <message>
        <source>Where a jump of its name continues</source>
        <translation>同名跳转的目标位置</translation>
    </message>
    <message>
        <source>Leaves the body when its input is TRUE</source>
        <translation>输入为 TRUE 时退出程序体</translation>
    </message>
</context>
<context>
    <name>CFBDOutputCommands</name>
    <message>
        <source>Export Diagram</source>
        <translation>导出图</translation>
    </message>
    <message>
        <source>Not exported to %1: %2</source>
        <translation>未导出到 %1：%2</translation>
    </message>
    <message>
        <source>Exported %1 to %2</source>
        <translation>已将 %1 导出到 %2</translation>
    </message>
    <message>
        <source>Printed %1</source>
        <translation>已打印 %1</translation>
    </message>
    <message>
        <source>Not printed: %1</source>
        <translation>未打印：%1</translation>
    </message>
    <message>
        <source>Not exported: %1</source>
        <translation>未导出：%1</translation>
    </message>
    <message>
        <source>Export as Structured Text</source>
        <translation>导出为结构化文本</translation>
    </message>
    <message>
        <source>Structured Text (*.st)</source>
        <translation>结构化文本 (*.st)</translation>
    </message>
</context>
<context>
    <name>CFBDProblemModel</name>
    <message>
        <source>Check: no problems</source>
        <translation>检查：没有问题</translation>
    </message>
    <message numerus="yes">
        <source>Check: %n error(s)</source>
        <translation>
            <numerusform>检查：%n 个错误</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n warning(s)</source>
        <translation>
            <numerusform>，%n 个警告</numerusform>
        </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>严重性</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>问题</translation>
    </message>
    <message>
        <source>Element</source>
        <translation>元素</translation>
    </message>
</context>
<context>
    <name>CFBDProcessRecord</name>
    <message>
        <source>%1 on %2, process %3 (%4)</source>
        <translation>%2 上的 %1，进程 %3 (%4)</translation>
    </message>
    <message>
        <source>someone</source>
        <translation>某人</translation>
    </message>
    <message>
        <source>an unknown host</source>
        <translation>未知主机</translation>
    </message>
</context>
<context>
    <name>CFBDProject</name>
    <message>
        <source>%1.%2 (action)</source>
        <translation>%1.%2（动作）</translation>
    </message>
    <message>
        <source>%1.%2 (transition)</source>
        <translation>%1.%2（转换）</translation>
    </message>
    <message>
        <source>the diagram is not one of this project&apos;s bodies</source>
        <translation>该图不是本项目的程序体之一</translation>
    </message>
</context>
<context>
    <name>CFBDProjectDifference</name>
    <message>
        <source>%1 (declarations)</source>
        <translation>%1（声明）</translation>
    </message>
</context>
<context>
    <name>CFBDProjectModel</name>
    <message>
        <source>function block</source>
        <translation>功能块</translation>
    </message>
    <message>
        <source>function</source>
        <translation>函数</translation>
    </message>
    <message>
        <source>program</source>
        <translation>程序</translation>
    </message>
    <message>
        <source>POUs</source>
        <translation>POU</translation>
    </message>
    <message>
        <source>Data types</source>
        <translation>数据类型</translation>
    </message>
    <message>
        <source>data type</source>
        <translation>数据类型</translation>
    </message>
    <message>
        <source>action</source>
        <translation>动作</translation>
    </message>
    <message>
        <source>transition</source>
        <translation>转换</translation>
    </message>
    <message>
        <source>body</source>
        <translation>程序体</translation>
    </message>
    <message>
        <source>Double-click to edit %1</source>
        <translation>双击以编辑 %1</translation>
    </message>
    <message>
        <source>%1: kept as it is, not edited here</source>
        <translation>%1：保持原样，不在此处编辑</translation>
    </message>
    <message>
        <source>Double-click to read (read-only)</source>
        <translation>双击以阅读（只读）</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>The open diagram, not yet saved as a project file</source>
        <translation>已打开的图，尚未保存为项目文件</translation>
    </message>
</context>
<context>
    <name>CFBDProjectNavigator</name>
    <message>
        <source>%1 is in %2: kept in the file as it is, not edited here</source>
        <translation>%1 使用 %2：在文件中保持原样，不在此处编辑</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>已打开 %1</translation>
    </message>
</context>
<context>
    <name>CFBDProjectPanel</name>
    <message>
        <source>&amp;Rename</source>
        <translation>重命名(&amp;R)</translation>
    </message>
</context>
<context>
    <name>CFBDProjectRename</name>
    <message>
        <source>%1 is already declared</source>
        <translation>%1 已声明</translation>
    </message>
    <message>
        <source>a global is already called %1</source>
        <translation>已有名为 %1 的全局变量</translation>
    </message>
    <message>
        <source>%1 is already declared in %2</source>
        <translation>%1 已在 %2 中声明</translation>
    </message>
    <message>
        <source>%1: element %2</source>
        <translation>%1：元素 %2</translation>
    </message>
    <message>
        <source>a POU is already called %1</source>
        <translation>已有名为 %1 的 POU</translation>
    </message>
    <message>
        <source>a data type is already called %1</source>
        <translation>已有名为 %1 的数据类型</translation>
    </message>
    <message>
        <source>the project has no POU %1</source>
        <translation>项目中没有 POU %1</translation>
    </message>
    <message>
        <source>%1: its text (%2)</source>
        <translation>%1：文本中（%2）</translation>
    </message>
</context>
<context>
    <name>CFBDPropertyTree</name>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 (not in the library)</source>
        <translation>%1（不在库中）</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Instance name</source>
        <translation>实例名</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>x %1, y %2</source>
        <translation>x %1，y %2</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source> (negated)</source>
        <translation>（取反）</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>输入</translation>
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
        <translation>连线</translation>
    </message>
    <message>
        <source>From</source>
        <translation>从</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Execution order</source>
        <translation>执行顺序</translation>
    </message>
    <message>
        <source>by data flow</source>
        <translation>按数据流</translation>
    </message>
    <message>
        <source> (rising edge)</source>
        <translation>（上升沿）</translation>
    </message>
    <message>
        <source> (falling edge)</source>
        <translation>（下降沿）</translation>
    </message>
    <message>
        <source> (set)</source>
        <translation>（置位）</translation>
    </message>
    <message>
        <source> (reset)</source>
        <translation>（复位）</translation>
    </message>
</context>
<context>
    <name>CFBDQuestions</name>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>放弃(&amp;D)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>重新加载(&amp;R)</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>另存为(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>覆盖(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>恢复(&amp;R)</translation>
    </message>
    <message>
        <source>Print %1</source>
        <translation>打印 %1</translation>
    </message>
</context>
<context>
    <name>CFBDRecoveryBar</name>
    <message>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>放弃</translation>
    </message>
    <message>
        <source>Show Differences</source>
        <translation>显示差异</translation>
    </message>
</context>
<context>
    <name>CFBDRecoveryCopy</name>
    <message>
        <source>no place for a recovery copy</source>
        <translation>没有存放恢复副本的位置</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>refused: it does not say whose it is</source>
        <translation>已拒绝：未说明其归属</translation>
    </message>
    <message>
        <source>refused: it belongs to another diagram, %1</source>
        <translation>已拒绝：它属于另一个图 %1</translation>
    </message>
    <message>
        <source>refused: it belongs to another body, %1</source>
        <translation>已拒绝：它属于另一个程序体 %1</translation>
    </message>
    <message>
        <source>refused: it belongs to another user, %1</source>
        <translation>已拒绝：它属于另一个用户 %1</translation>
    </message>
</context>
<context>
    <name>CFBDReplaceAll</name>
    <message>
        <source>Renamed %1 to %2 in every body that uses it</source>
        <translation>已在所有使用它的程序体中将 %1 重命名为 %2</translation>
    </message>
    <message>
        <source>Nothing to replace: %1 is no declared name, comment or literal here</source>
        <translation>没有可替换的内容：%1 在此既不是已声明的名称，也不是注释或字面量</translation>
    </message>
    <message>
        <source>Replaced %1 in %2 comments and literals</source>
        <translation>已在 %2 个注释和字面量中替换 %1</translation>
    </message>
</context>
<context>
    <name>CFBDRunCommands</name>
    <message>
        <source>Stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>Cannot run %1: %2</source>
        <translation>无法运行 %1：%2</translation>
    </message>
    <message>
        <source>Select a block to set a breakpoint on</source>
        <translation>请选择要设置断点的块</translation>
    </message>
    <message>
        <source>Running: click a variable, or select it and press Enter, to force it</source>
        <translation>运行中：单击变量，或选中后按 Enter，以强制其值</translation>
    </message>
</context>
<context>
    <name>CFBDRunToolBar</name>
    <message>
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>Real time</source>
        <translation>实时</translation>
    </message>
    <message>
        <source>10 times</source>
        <translation>10 倍</translation>
    </message>
    <message>
        <source>As fast as possible</source>
        <translation>尽可能快</translation>
    </message>
    <message>
        <source>Simulation speed: real time runs one scan per cycle time</source>
        <translation>仿真速度：实时模式下每个周期时间运行一次扫描</translation>
    </message>
    <message>
        <source>Completed scans and the simulated clock</source>
        <translation>已完成的扫描次数和仿真时钟</translation>
    </message>
</context>
<context>
    <name>CFBDSafeFile</name>
    <message>
        <source>a symbolic link</source>
        <translation>符号链接</translation>
    </message>
    <message>
        <source>refused: the file was replaced while it was opened</source>
        <translation>已拒绝：文件在打开时被替换</translation>
    </message>
    <message>
        <source>refused: the file belongs to another user</source>
        <translation>已拒绝：文件属于另一个用户</translation>
    </message>
    <message>
        <source>refused: a file with %1 names (a hard link), not one of its own</source>
        <translation>已拒绝：该文件有 %1 个名称（硬链接），不是独立的文件</translation>
    </message>
    <message>
        <source>refused: %1 bytes, more than the limit of %2 bytes</source>
        <translation>已拒绝：%1 字节，超过 %2 字节的上限</translation>
    </message>
    <message>
        <source>refused: more than the limit of %1 bytes</source>
        <translation>已拒绝：超过 %1 字节的上限</translation>
    </message>
    <message>
        <source>cannot write: the path names no file</source>
        <translation>无法写入：该路径未指向文件</translation>
    </message>
    <message>
        <source>cannot write: no free temporary name in the folder</source>
        <translation>无法写入：文件夹中没有可用的临时名称</translation>
    </message>
    <message>
        <source>cannot write: the temporary file was replaced while it was written</source>
        <translation>无法写入：临时文件在写入时被替换</translation>
    </message>
    <message>
        <source>refused: the file was replaced while it was written</source>
        <translation>已拒绝：文件在写入时被替换</translation>
    </message>
    <message>
        <source>refused: the file was removed while it was written</source>
        <translation>已拒绝：文件在写入时被删除</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>FIFO</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>套接字</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>不是文件</translation>
    </message>
    <message>
        <source>refused: %1, not a regular file</source>
        <translation>已拒绝：%1，不是普通文件</translation>
    </message>
</context>
<context>
    <name>CFBDSchemaValidator</name>
    <message>
        <source>Line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
    <message>
        <source>the TC6 schema could not be loaded</source>
        <translation>无法加载 TC6 模式</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>文件过大</translation>
    </message>
    <message>
        <source>Line 0: not valid</source>
        <translation>第 0 行：无效</translation>
    </message>
</context>
<context>
    <name>CFBDShapeMenu</name>
    <message>
        <source>&amp;Negated</source>
        <translation>取反(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Rising Edge</source>
        <translation>上升沿(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Falling Edge</source>
        <translation>下降沿(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Set</source>
        <translation>置位(&amp;S)</translation>
    </message>
    <message>
        <source>R&amp;eset</source>
        <translation>复位(&amp;E)</translation>
    </message>
    <message>
        <source>Remove &amp;Input</source>
        <translation>删除输入(&amp;I)</translation>
    </message>
    <message>
        <source>Show &amp;EN/ENO</source>
        <translation>显示 EN/ENO(&amp;E)</translation>
    </message>
    <message>
        <source>Add &amp;Input</source>
        <translation>添加输入(&amp;I)</translation>
    </message>
    <message>
        <source>Remove &amp;Last Unwired Input</source>
        <translation>删除最后一个未连线的输入(&amp;L)</translation>
    </message>
</context>
<context>
    <name>CFBDSimulationController</name>
    <message>
        <source>Breakpoint: stopped before %1</source>
        <translation>断点：在 %1 之前停止</translation>
    </message>
    <message>
        <source>Force %1</source>
        <translation>强制 %1</translation>
    </message>
    <message>
        <source>Value of %1 (empty releases it):</source>
        <translation>%1 的值（留空则解除强制）：</translation>
    </message>
    <message>
        <source>%1 not forced: %2</source>
        <translation>%1 未被强制：%2</translation>
    </message>
    <message>
        <source>%1 forced to %2</source>
        <translation>%1 已被强制为 %2</translation>
    </message>
    <message>
        <source>%1 released</source>
        <translation>%1 已解除强制</translation>
    </message>
    <message>
        <source>Scan %1, %2</source>
        <translation>扫描 %1，%2</translation>
    </message>
    <message>
        <source>Only variables of the program can be forced</source>
        <translation>只能强制程序中的变量</translation>
    </message>
    <message>
        <source>%1 not set: %2</source>
        <translation>%1 未设置：%2</translation>
    </message>
    <message>
        <source>%1 set to %2</source>
        <translation>%1 已设置为 %2</translation>
    </message>
    <message>
        <source>%1 has no body: it runs as a stub, its outputs keep their values</source>
        <translation>%1 没有程序体：作为桩运行，其输出保持原值</translation>
    </message>
    <message>
        <source>%1 is not declared: it runs as a variable set by hand</source>
        <translation>%1 未声明：作为手动设置的变量运行</translation>
    </message>
    <message>
        <source>Running with warnings: %1</source>
        <translation>运行中，有警告：%1</translation>
    </message>
</context>
<context>
    <name>CFBDSpokenElement</name>
    <message>
        <source>%1 block</source>
        <translation>%1 块</translation>
    </message>
    <message>
        <source>%1 block %2</source>
        <translation>%1 块 %2</translation>
    </message>
    <message>
        <source>Input variable %1</source>
        <translation>输入变量 %1</translation>
    </message>
    <message>
        <source>Output variable %1</source>
        <translation>输出变量 %1</translation>
    </message>
    <message>
        <source>In-out variable %1</source>
        <translation>输入输出变量 %1</translation>
    </message>
    <message>
        <source>Connector %1</source>
        <translation>连接器 %1</translation>
    </message>
    <message>
        <source>Continuation %1</source>
        <translation>延续 %1</translation>
    </message>
    <message>
        <source>Comment %1</source>
        <translation>注释 %1</translation>
    </message>
    <message>
        <source>Jump to %1</source>
        <translation>跳转到 %1</translation>
    </message>
    <message>
        <source>Label %1</source>
        <translation>标签 %1</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>not connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>%1 not connected</source>
        <translation>%1 未连接</translation>
    </message>
    <message>
        <source>to %1</source>
        <translation>至 %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 至 %2</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>来自 %1</translation>
    </message>
    <message>
        <source>%1 from %2</source>
        <translation>%1 来自 %2</translation>
    </message>
    <message>
        <source>Outputs: %1.</source>
        <translation>输出：%1。</translation>
    </message>
    <message>
        <source>Inputs: %1.</source>
        <translation>输入：%1。</translation>
    </message>
</context>
<context>
    <name>CFBDSt</name>
    <message>
        <source>the string is not closed</source>
        <translation>字符串未闭合</translation>
    </message>
    <message>
        <source>a literal is missing after %1#</source>
        <translation>%1# 之后缺少字面量</translation>
    </message>
    <message>
        <source>the comment is not closed</source>
        <translation>注释未闭合</translation>
    </message>
    <message>
        <source>the pragma is not closed</source>
        <translation>编译指示未闭合</translation>
    </message>
</context>
<context>
    <name>CFBDStLexer</name>
    <message>
        <source>unexpected character &apos;%1&apos;</source>
        <translation>意外的字符“%1”</translation>
    </message>
</context>
<context>
    <name>CFBDStMachine</name>
    <message>
        <source>the loop did not end within %1 instructions</source>
        <translation>循环未在 %1 条指令内结束</translation>
    </message>
    <message>
        <source>subscript %1 is outside the array</source>
        <translation>下标 %1 超出数组范围</translation>
    </message>
</context>
<context>
    <name>CFBDStParser</name>
    <message>
        <source>the end</source>
        <translation>结尾</translation>
    </message>
</context>
<context>
    <name>CFBDStWriter</name>
    <message>
        <source>data type %1 cannot be exported</source>
        <translation>无法导出数据类型 %1</translation>
    </message>
    <message>
        <source>body %1 cannot be exported: actions and transitions belong to SFC</source>
        <translation>无法导出程序体 %1：动作和转换属于顺序功能图（SFC）</translation>
    </message>
    <message>
        <source>body %1 cannot be exported: its body is %2</source>
        <translation>无法导出程序体 %1：其程序体为 %2</translation>
    </message>
    <message>
        <source>body %1 cannot be exported: %2</source>
        <translation>无法导出程序体 %1：%2</translation>
    </message>
</context>
<context>
    <name>CFBDTc6Reader</name>
    <message>
        <source>Line 1: the file is larger than %1 bytes</source>
        <translation>第 1 行：文件大于 %1 字节</translation>
    </message>
    <message>
        <source>Line 1: cannot read: %1</source>
        <translation>第 1 行：无法读取：%1</translation>
    </message>
    <message>
        <source>Line 1: the file holds no XML element</source>
        <translation>第 1 行：文件不含 XML 元素</translation>
    </message>
    <message>
        <source>Line %1: a NUL character, which XML does not allow</source>
        <translation>第 %1 行：NUL 字符，XML 不允许</translation>
    </message>
    <message>
        <source>Line %1: the file holds no XML element</source>
        <translation>第 %1 行：文件不含 XML 元素</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
    <message>
        <source>Line %1: this is a PLCopen TC6 XML version 1.0 project (namespace %2); the editor reads versions 2.01 (%3) and 2.0 (%4)</source>
        <translation>第 %1 行：这是 PLCopen TC6 XML 1.0 版项目（命名空间 %2）；编辑器可读取 2.01 版（%3）和 2.0 版（%4）</translation>
    </message>
    <message>
        <source>Line %1: not a PLCopen TC6 project: the document element is {%2}%3, expected {%4}project (TC6 2.01) or {%5}project (TC6 2.0)</source>
        <translation>第 %1 行：不是 PLCopen TC6 项目：文档元素为 {%2}%3，应为 {%4}project（TC6 2.01）或 {%5}project（TC6 2.0）</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>body %1 is not an FBD body</source>
        <translation>程序体 %1 不是 FBD 程序体</translation>
    </message>
    <message>
        <source>its body is %1</source>
        <translation>其程序体为 %1</translation>
    </message>
    <message>
        <source>Line %1: &apos;&amp;%2;&apos; stands for a character XML does not allow</source>
        <translation>第 %1 行：“&amp;%2;”表示 XML 不允许的字符</translation>
    </message>
    <message>
        <source>Line %1: &apos;&amp;%2&apos; is not a reference XML knows without a DTD</source>
        <translation>第 %1 行：“&amp;%2”不是 XML 在没有 DTD 时可识别的引用</translation>
    </message>
    <message>
        <source>&lt;?%1 ...?&gt; takes a name XML keeps for its declaration, which is written &lt;?xml</source>
        <translation>&lt;?%1 ...?&gt; 使用了 XML 为其声明保留的名称，该声明应写作 &lt;?xml</translation>
    </message>
    <message>
        <source>the XML declaration &lt;?xml ...?&gt; is not at the very start of the file</source>
        <translation>XML 声明 &lt;?xml ...?&gt; 不在文件的最开头</translation>
    </message>
    <message>
        <source>the XML declaration does not start with its version</source>
        <translation>XML 声明未以版本开头</translation>
    </message>
    <message>
        <source>the XML declaration names version &apos;%1&apos;; XML is version 1.x</source>
        <translation>XML 声明的版本为“%1”；XML 的版本是 1.x</translation>
    </message>
    <message>
        <source>the XML declaration&apos;s encoding &apos;%1&apos; is not an encoding name</source>
        <translation>XML 声明的编码“%1”不是编码名称</translation>
    </message>
    <message>
        <source>the XML declaration&apos;s standalone is &apos;%1&apos;, not yes or no</source>
        <translation>XML 声明的 standalone 为“%1”，而不是 yes 或 no</translation>
    </message>
    <message>
        <source>the XML declaration has %1 where it ends, after version, encoding and standalone</source>
        <translation>XML 声明在结尾处（version、encoding 和 standalone 之后）含有 %1</translation>
    </message>
    <message>
        <source>a comment holds &quot;--&quot; or ends in &quot;-&quot;, which XML does not allow</source>
        <translation>注释包含 &quot;--&quot; 或以 &quot;-&quot; 结尾，XML 不允许这样</translation>
    </message>
    <message>
        <source>there is more after the project element</source>
        <translation>project 元素之后还有其他内容</translation>
    </message>
    <message>
        <source>there is a CDATA section outside the project element</source>
        <translation>project 元素之外有 CDATA 段</translation>
    </message>
    <message>
        <source>there is text before the project element</source>
        <translation>project 元素之前有文本</translation>
    </message>
    <message>
        <source>an attribute is longer than %1 bytes</source>
        <translation>某个属性长于 %1 字节</translation>
    </message>
    <message>
        <source>&lt;%1&gt; has attribute %2 twice</source>
        <translation>&lt;%1&gt; 的属性 %2 出现了两次</translation>
    </message>
    <message>
        <source>a text is longer than %1 bytes</source>
        <translation>某段文本长于 %1 字节</translation>
    </message>
    <message>
        <source>elements are nested deeper than %1</source>
        <translation>元素嵌套深度超过 %1</translation>
    </message>
    <message>
        <source>Line %1: a character that XML does not allow, or bytes that are not UTF-8</source>
        <translation>第 %1 行：XML 不允许的字符，或不是 UTF-8 的字节</translation>
    </message>
</context>
<context>
    <name>CFBDTc6Text</name>
    <message>
        <source>Line %1: the file has a document type declaration (DTD); PLCopen projects have none</source>
        <translation>第 %1 行：文件含有文档类型声明（DTD）；PLCopen 项目不含 DTD</translation>
    </message>
</context>
<context>
    <name>CFBDTc6Writer</name>
    <message>
        <source>the project is empty</source>
        <translation>项目为空</translation>
    </message>
</context>
<context>
    <name>CFBDValue</name>
    <message>
        <source>&apos;%1&apos; is not a value of type </source>
        <translation>“%1”不是以下类型的值：</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: a value needs an elementary type</source>
        <translation>“%1”：值需要基本数据类型</translation>
    </message>
    <message>
        <source>&apos;%1&apos; lies outside the range of </source>
        <translation>“%1”超出以下类型的范围：</translation>
    </message>
</context>
<context>
    <name>CFBDVariableModel</name>
    <message>
        <source>Input</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>In/out</source>
        <translation>输入输出</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>局部</translation>
    </message>
    <message>
        <source>External</source>
        <translation>外部</translation>
    </message>
    <message>
        <source>Temporary</source>
        <translation>临时</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>段</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Initial value</source>
        <translation>初始值</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>注释</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>地址</translation>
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
        <translation>未更改：%1</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>全局</translation>
    </message>
</context>
<context>
    <name>CFBDVariablePanel</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Editing needs edit permission</source>
        <translation>编辑需要编辑权限</translation>
    </message>
    <message>
        <source>Declare a new variable in the chosen section</source>
        <translation>在所选段中声明新变量</translation>
    </message>
    <message>
        <source>Remove the selected declaration</source>
        <translation>删除所选声明</translation>
    </message>
</context>
<context>
    <name>CFBDWhereUsed</name>
    <message>
        <source>%1 : %2 (global)</source>
        <translation>%1 : %2（全局）</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
    <message>
        <source>%1 : %2 (declaration)</source>
        <translation>%1 : %2（声明）</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
</context>
<context>
    <name>CFBDWhereUsedCommands</name>
    <message>
        <source>Where Used: select a block or variable, or a declaration</source>
        <translation>使用位置：请选择一个块、变量或声明</translation>
    </message>
    <message>
        <source>Where Used</source>
        <translation>使用位置</translation>
    </message>
    <message>
        <source>Where Used: %1 (%2)</source>
        <translation>使用位置：%1（%2）</translation>
    </message>
    <message>
        <source>%1 is used in %2 places</source>
        <translation>%1 在 %2 处使用</translation>
    </message>
</context>
<context>
    <name>CFBDWhereUsedList</name>
    <message>
        <source>Body</source>
        <translation>程序体</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>使用</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
</context>
<context>
    <name>CFBDWiringRule</name>
    <message>
        <source>Not connected: no such pin</source>
        <translation>未连接：没有该引脚</translation>
    </message>
    <message>
        <source>Not connected: an input cannot feed an input</source>
        <translation>未连接：输入不能连接到输入</translation>
    </message>
    <message>
        <source>Not connected: two outputs cannot be joined</source>
        <translation>未连接：两个输出不能相连</translation>
    </message>
    <message>
        <source>Not connected: the input already has a wire</source>
        <translation>未连接：该输入已有连线</translation>
    </message>
    <message>
        <source>Not connected: the types do not fit</source>
        <translation>未连接：类型不匹配</translation>
    </message>
    <message>
        <source>Not connected: %1 output into %2 input</source>
        <translation>未连接：%1 输出接入 %2 输入</translation>
    </message>
</context>
<context>
    <name>Checker</name>
    <message>
        <source>The variable name &quot;%1&quot; is not valid: %2</source>
        <translation>变量名“%1”无效：%2</translation>
    </message>
    <message>
        <source>%1 is declared more than once</source>
        <translation>%1 被声明了多次</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; is not valid: %3</source>
        <translation>%1“%2”无效：%3</translation>
    </message>
    <message>
        <source>connector name</source>
        <translation>连接器名称</translation>
    </message>
    <message>
        <source>continuation name</source>
        <translation>延续名称</translation>
    </message>
    <message>
        <source>Connector %1 has nothing wired into it</source>
        <translation>连接器 %1 没有任何输入连线</translation>
    </message>
    <message>
        <source>Connector %1 has no continuation</source>
        <translation>连接器 %1 没有延续</translation>
    </message>
    <message>
        <source>Continuation %1 has no connector to take its value from</source>
        <translation>延续 %1 没有可获取值的连接器</translation>
    </message>
    <message>
        <source>Jump to %1: there is no such label</source>
        <translation>跳转到 %1：不存在该标签</translation>
    </message>
    <message>
        <source>label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>Unknown block type %1</source>
        <translation>未知的块类型 %1</translation>
    </message>
    <message>
        <source>instance name</source>
        <translation>实例名</translation>
    </message>
    <message>
        <source>The instance %1 of %2 is not declared</source>
        <translation>%2 的实例 %1 未声明</translation>
    </message>
    <message>
        <source>The instance %1 is declared as %2, not %3</source>
        <translation>实例 %1 被声明为 %2，而不是 %3</translation>
    </message>
    <message>
        <source>The %1 block %2 has no instance name</source>
        <translation>%1 块 %2 没有实例名</translation>
    </message>
    <message>
        <source>The in-out %1 of %2 is not connected</source>
        <translation>%2 的输入输出 %1 未连接</translation>
    </message>
    <message>
        <source>The input %1 of %2 is not connected</source>
        <translation>%2 的输入 %1 未连接</translation>
    </message>
    <message>
        <source>A variable without a name (%1)</source>
        <translation>一个没有名称的变量（%1）</translation>
    </message>
    <message>
        <source>Nothing is wired into %1</source>
        <translation>%1 没有任何输入连线</translation>
    </message>
    <message>
        <source>The constant %1 cannot be written</source>
        <translation>常量 %1 不能被写入</translation>
    </message>
    <message>
        <source>%1 is not declared</source>
        <translation>%1 未声明</translation>
    </message>
    <message>
        <source>%1 is declared constant and cannot be written</source>
        <translation>%1 被声明为常量，不能被写入</translation>
    </message>
    <message>
        <source>A wire ends at a pin that does not exist</source>
        <translation>一条连线终止于不存在的引脚</translation>
    </message>
    <message>
        <source>The types do not fit: %1 is %2, %3 takes %4</source>
        <translation>类型不匹配：%1 为 %2，%3 需要 %4</translation>
    </message>
    <message>
        <source>%2 instances are named %1</source>
        <translation>有 %2 个实例名为 %1</translation>
    </message>
    <message>
        <source>%2 connectors are named %1</source>
        <translation>有 %2 个连接器名为 %1</translation>
    </message>
    <message>
        <source>%2 labels are named %1</source>
        <translation>有 %2 个标签名为 %1</translation>
    </message>
    <message>
        <source>%1 is written %2 times; the last one wins</source>
        <translation>%1 被写入 %2 次；以最后一次为准</translation>
    </message>
    <message>
        <source>Feedback loop through %1 with no feedback variable or execution order to break it</source>
        <translation>经过 %1 的反馈环路，没有反馈变量或执行顺序来断开它</translation>
    </message>
</context>
<context>
    <name>Compiler</name>
    <message>
        <source>variable %1: the array&apos;s bounds are wrong</source>
        <translation>变量 %1：数组边界错误</translation>
    </message>
    <message>
        <source>variable %1: initial value %2</source>
        <translation>变量 %1：初始值 %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>variable %1: %2 cannot be run</source>
        <translation>变量 %1：%2 无法运行</translation>
    </message>
    <message>
        <source>variable %1: %2</source>
        <translation>变量 %1：%2</translation>
    </message>
    <message>
        <source>%1 calls itself too deeply</source>
        <translation>%1 自身递归调用过深</translation>
    </message>
    <message>
        <source>a %1 value where %2 is wanted</source>
        <translation>此处需要 %2，却是 %1 值</translation>
    </message>
    <message>
        <source>%1 is no literal</source>
        <translation>%1 不是字面量</translation>
    </message>
    <message>
        <source>%1 and %2 do not mix</source>
        <translation>%1 和 %2 不能混用</translation>
    </message>
    <message>
        <source>%1 is no literal this engine reads</source>
        <translation>%1 不是本引擎可读取的字面量</translation>
    </message>
    <message>
        <source>the array %1 needs a subscript</source>
        <translation>数组 %1 需要下标</translation>
    </message>
    <message>
        <source>%1 is a function block instance, not a value</source>
        <translation>%1 是功能块实例，不是值</translation>
    </message>
    <message>
        <source>%1 has a type the engine does not run: %2</source>
        <translation>%1 的类型引擎无法运行：%2</translation>
    </message>
    <message>
        <source>unknown variable %1</source>
        <translation>未知变量 %1</translation>
    </message>
    <message>
        <source>%1 has no member %2</source>
        <translation>%1 没有成员 %2</translation>
    </message>
    <message>
        <source>bits are taken of a variable</source>
        <translation>只能从变量中取位</translation>
    </message>
    <message>
        <source>%1 has no bit %2</source>
        <translation>%1 没有第 %2 位</translation>
    </message>
    <message>
        <source>structures are not supported</source>
        <translation>不支持结构体</translation>
    </message>
    <message>
        <source>%1 is no variable</source>
        <translation>%1 不是变量</translation>
    </message>
    <message>
        <source>%1 is no array</source>
        <translation>%1 不是数组</translation>
    </message>
    <message>
        <source>a subscript is an integer, not %1</source>
        <translation>下标应为整数，而不是 %1</translation>
    </message>
    <message>
        <source>NOT takes BOOL or a bit string, not %1</source>
        <translation>NOT 需要 BOOL 或位串，而不是 %1</translation>
    </message>
    <message>
        <source>%1 cannot be negated</source>
        <translation>%1 不能取反</translation>
    </message>
    <message>
        <source>%1 cannot take %2</source>
        <translation>%1 不能接受 %2</translation>
    </message>
    <message>
        <source>MOD takes integers, not %1</source>
        <translation>MOD 需要整数，而不是 %1</translation>
    </message>
    <message>
        <source>%1 takes BOOL or bit strings, not %2</source>
        <translation>%1 需要 BOOL 或位串，而不是 %2</translation>
    </message>
    <message>
        <source>** cannot take %1</source>
        <translation>** 不能接受 %1</translation>
    </message>
    <message>
        <source>%1 is a function block instance: call it as a statement</source>
        <translation>%1 是功能块实例：请作为语句调用</translation>
    </message>
    <message>
        <source>%1 is no function; declare an instance of it</source>
        <translation>%1 不是函数；请声明它的实例</translation>
    </message>
    <message>
        <source>%1 cannot be run: %2</source>
        <translation>%1 无法运行：%2</translation>
    </message>
    <message>
        <source>unknown function %1</source>
        <translation>未知函数 %1</translation>
    </message>
    <message>
        <source>%1 takes one input</source>
        <translation>%1 只接受一个输入</translation>
    </message>
    <message>
        <source>%1 cannot be converted to %2</source>
        <translation>%1 不能转换为 %2</translation>
    </message>
    <message>
        <source>EN is not supported in ST calls</source>
        <translation>ST 调用中不支持 EN</translation>
    </message>
    <message>
        <source>%1 has no input %2</source>
        <translation>%1 没有输入 %2</translation>
    </message>
    <message>
        <source>%1 takes %2 inputs</source>
        <translation>%1 接受 %2 个输入</translation>
    </message>
    <message>
        <source>%1 cannot compute with %2</source>
        <translation>%1 无法用 %2 进行运算</translation>
    </message>
    <message>
        <source>%1 returns a type the engine does not run</source>
        <translation>%1 返回的类型引擎无法运行</translation>
    </message>
    <message>
        <source>%1 is an output of %2 and cannot be written</source>
        <translation>%1 是 %2 的输出，不能被写入</translation>
    </message>
    <message>
        <source>a condition is BOOL, not %1</source>
        <translation>条件应为 BOOL，而不是 %1</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>%1 outside a loop</source>
        <translation>%1 位于循环之外</translation>
    </message>
    <message>
        <source>CASE selects by an integer, not %1</source>
        <translation>CASE 按整数选择，而不是 %1</translation>
    </message>
    <message>
        <source>the control variable is an integer variable</source>
        <translation>控制变量应为整数变量</translation>
    </message>
    <message>
        <source>the step is 0</source>
        <translation>步长为 0</translation>
    </message>
    <message>
        <source>%1 has no output %2</source>
        <translation>%1 没有输出 %2</translation>
    </message>
    <message>
        <source>function block</source>
        <translation>功能块</translation>
    </message>
    <message>
        <source>ST %1 %2</source>
        <translation>ST %1 %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1，%2</translation>
    </message>
    <message>
        <source>%1 is a value of an enumeration</source>
        <translation>%1 是枚举的值</translation>
    </message>
    <message>
        <source>%1 takes %2 subscripts</source>
        <translation>%1 需要 %2 个下标</translation>
    </message>
</context>
<context>
    <name>Parser</name>
    <message>
        <source>the end of the body</source>
        <translation>程序体结尾</translation>
    </message>
    <message>
        <source>&apos;%1&apos;</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>expected %1, found %2</source>
        <translation>应为 %1，实际为 %2</translation>
    </message>
    <message>
        <source>the expression is nested too deeply</source>
        <translation>表达式嵌套过深</translation>
    </message>
    <message>
        <source>an expression</source>
        <translation>表达式</translation>
    </message>
    <message>
        <source>a variable</source>
        <translation>变量</translation>
    </message>
    <message>
        <source>a member name</source>
        <translation>成员名</translation>
    </message>
    <message>
        <source>the statements are nested too deeply</source>
        <translation>语句嵌套过深</translation>
    </message>
    <message>
        <source>a statement</source>
        <translation>语句</translation>
    </message>
    <message>
        <source>the control variable</source>
        <translation>控制变量</translation>
    </message>
</context>
<context>
    <name>PrefixCheck</name>
    <message>
        <source>&apos;%1&apos; is not a name XML namespaces allow</source>
        <translation>“%1”不是 XML 命名空间允许的名称</translation>
    </message>
    <message>
        <source>the prefix of %1 is declared nowhere (xmlns:%2)</source>
        <translation>%1 的前缀未在任何地方声明（xmlns:%2）</translation>
    </message>
    <message>
        <source>%1 declares a prefix for no namespace</source>
        <translation>%1 声明了一个没有命名空间的前缀</translation>
    </message>
</context>
</TS>
