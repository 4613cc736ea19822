<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>关于 TqStakora</source>
        <translation>About TqStakora</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CCheckMessageModel</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>点名</source>
        <translation>Point name</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>第%1行</source>
        <translation>Line %1</translation>
    </message>
</context>
<context>
    <name>CCheckPanel</name>
    <message>
        <source>类别:</source>
        <translation>Kind:</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>复制选中的检查结果 (Ctrl+C)</source>
        <translation>Copy the selected check results (Ctrl+C)</translation>
    </message>
    <message>
        <source>导出检查结果...</source>
        <translation>Export Check Results...</translation>
    </message>
    <message>
        <source>把全部检查结果导出为CSV文件</source>
        <translation>Export all check results to a CSV file</translation>
    </message>
    <message>
        <source>检查结果</source>
        <translation>Check Results</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>全部 (%1)</source>
        <translation>All (%1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>CDaoHengExport</name>
    <message>
        <source>无法创建文件%1:%2</source>
        <translation>Cannot create the file %1: %2</translation>
    </message>
    <message>
        <source>无法写入文件%1:%2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>点列表为空,无法导出</source>
        <translation>The point list is empty: nothing to export</translation>
    </message>
    <message>
        <source>线路桩位少于两个,无法导出</source>
        <translation>The line has fewer than two stakes: cannot export</translation>
    </message>
    <message>
        <source>点名不识别:%1</source>
        <translation>Point name not recognised: %1</translation>
    </message>
</context>
<context>
    <name>CEditCommand</name>
    <message>
        <source>上移 </source>
        <translation>Move up </translation>
    </message>
    <message>
        <source>下移 </source>
        <translation>Move down </translation>
    </message>
    <message>
        <source>删除 </source>
        <translation>Delete </translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>属性 </source>
        <translation>Properties </translation>
    </message>
    <message>
        <source>排序</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>按点名排序</source>
        <translation>Sort by point name</translation>
    </message>
    <message>
        <source>按X排序</source>
        <translation>Sort by X</translation>
    </message>
    <message>
        <source>按Y排序</source>
        <translation>Sort by Y</translation>
    </message>
    <message>
        <source>按H排序</source>
        <translation>Sort by H</translation>
    </message>
    <message>
        <source>倒序</source>
        <translation>Reverse order</translation>
    </message>
    <message>
        <source>导入合并 </source>
        <translation>Merge </translation>
    </message>
</context>
<context>
    <name>CFindBar</name>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source> 查找点名: </source>
        <translation> Find point name: </translation>
    </message>
    <message>
        <source>上一个</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一个</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>未找到</source>
        <translation>Not found</translation>
    </message>
</context>
<context>
    <name>CGisExport</name>
    <message>
        <source>找不到GDAL的DXF模板header.dxf</source>
        <translation>GDAL&apos;s DXF template header.dxf was not found</translation>
    </message>
    <message>
        <source>无法读取GDAL的DXF模板%1:%2</source>
        <translation>Cannot read GDAL&apos;s DXF template %1: %2</translation>
    </message>
    <message>
        <source>GDAL的DXF模板%1缺少版本或单位</source>
        <translation>GDAL&apos;s DXF template %1 lacks the version or the units</translation>
    </message>
    <message>
        <source>GDAL的DXF模板无法复制</source>
        <translation>GDAL&apos;s DXF template could not be copied</translation>
    </message>
    <message>
        <source>GDAL的DXF图层没有Layer字段</source>
        <translation>GDAL&apos;s DXF layer has no Layer field</translation>
    </message>
    <message>
        <source>PROJ不认识坐标系%1</source>
        <translation>PROJ does not know the coordinate system %1</translation>
    </message>
    <message>
        <source>%1 %2 不是平面坐标系</source>
        <translation>%1 %2 is not a projected coordinate system</translation>
    </message>
    <message>
        <source>%1 %2 的单位不是米</source>
        <translation>The unit of %1 %2 is not the metre</translation>
    </message>
    <message>
        <source>PROJ无法把%1换算到WGS84</source>
        <translation>PROJ cannot convert %1 to WGS84</translation>
    </message>
    <message>
        <source>%1%2(X=%3, Y=%4)无法在%5中换算为经纬度</source>
        <translation>%1 %2 (X=%3, Y=%4) cannot be converted to longitude and latitude in %5</translation>
    </message>
    <message>
        <source>点</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>桩位</source>
        <translation>Stake</translation>
    </message>
    <message>
        <source>GDAL没有%1驱动</source>
        <translation>GDAL has no %1 driver</translation>
    </message>
    <message>
        <source>GDAL没有写出文件</source>
        <translation>GDAL wrote no file</translation>
    </message>
    <message>
        <source>点列表为空,无法导出</source>
        <translation>The point list is empty: nothing to export</translation>
    </message>
    <message>
        <source>无法创建文件%1:这是一个文件夹</source>
        <translation>Cannot create the file %1: it is a folder</translation>
    </message>
    <message>
        <source>无法创建文件%1:%2</source>
        <translation>Cannot create the file %1: %2</translation>
    </message>
    <message>
        <source>GDAL写入失败</source>
        <translation>GDAL could not write</translation>
    </message>
    <message>
        <source>导出已取消</source>
        <translation>Export cancelled</translation>
    </message>
    <message>
        <source>无法写入文件%1:%2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>无法写入文件%1:GDAL没有写出文件</source>
        <translation>Cannot write the file %1: GDAL wrote no file</translation>
    </message>
</context>
<context>
    <name>CGisExportDlg</name>
    <message>
        <source>KML (Google Earth)</source>
        <translation>KML (Google Earth)</translation>
    </message>
    <message>
        <source>KML 文件 (*.kml)</source>
        <translation>KML files (*.kml)</translation>
    </message>
    <message>
        <source>GeoPackage (GIS)</source>
        <translation>GeoPackage (GIS)</translation>
    </message>
    <message>
        <source>GeoPackage 文件 (*.gpkg)</source>
        <translation>GeoPackage files (*.gpkg)</translation>
    </message>
    <message>
        <source>GeoJSON (网络地图)</source>
        <translation>GeoJSON (web maps)</translation>
    </message>
    <message>
        <source>GeoJSON 文件 (*.geojson)</source>
        <translation>GeoJSON files (*.geojson)</translation>
    </message>
    <message>
        <source>DXF (CAD)</source>
        <translation>DXF (CAD)</translation>
    </message>
    <message>
        <source>DXF 文件 (*.dxf)</source>
        <translation>DXF files (*.dxf)</translation>
    </message>
    <message>
        <source>导出GIS/CAD数据</source>
        <translation>Export GIS/CAD Data</translation>
    </message>
    <message>
        <source>CGCS2000 3°带</source>
        <translation>CGCS2000 3° zone</translation>
    </message>
    <message>
        <source>中央经线 %1°E (%2带)</source>
        <translation>Central meridian %1°E (zone %2)</translation>
    </message>
    <message>
        <source>EPSG代码</source>
        <translation>EPSG code</translation>
    </message>
    <message>
        <source>例如 4548 或 EPSG:2436</source>
        <translation>e.g. 4548 or EPSG:2436</translation>
    </message>
    <message>
        <source>Y坐标前带有带号%1 (%2)</source>
        <translation>Y coordinates carry the zone number %1 (%2)</translation>
    </message>
    <message>
        <source>3°带</source>
        <translation>3° zone</translation>
    </message>
    <message>
        <source>6°带</source>
        <translation>6° zone</translation>
    </message>
    <message>
        <source>Y坐标前没有带号</source>
        <translation>Y coordinates carry no zone number</translation>
    </message>
    <message>
        <source>注记点名 (DXF)</source>
        <translation>Label point names (DXF)</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>格式:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>坐标系:</source>
        <translation>Coordinate system:</translation>
    </message>
    <message>
        <source>输出文件:</source>
        <translation>Output file:</translation>
    </message>
    <message>
        <source>Y坐标的带号%1与中央经线%2°E不符,应选中央经线%3°E</source>
        <translation>The zone number %1 of the Y coordinates does not match the central meridian %2°E: choose %3°E</translation>
    </message>
    <message>
        <source>Y坐标带有6°带的带号%1,请输入EPSG代码</source>
        <translation>The Y coordinates carry the 6° zone number %1: enter an EPSG code</translation>
    </message>
    <message>
        <source>请输入EPSG代码</source>
        <translation>Enter an EPSG code</translation>
    </message>
    <message>
        <source>EPSG代码应为数字,例如 4548 或 EPSG:4548</source>
        <translation>An EPSG code is a number, e.g. 4548 or EPSG:4548</translation>
    </message>
    <message>
        <source>请选择输出文件</source>
        <translation>Choose the output file</translation>
    </message>
    <message>
        <source>正在导出 %1 ...</source>
        <translation>Exporting %1 ...</translation>
    </message>
    <message>
        <source>正在取消 ...</source>
        <translation>Cancelling ...</translation>
    </message>
    <message>
        <source>导出成功!</source>
        <translation>Export finished!</translation>
    </message>
    <message>
        <source><byte value="xd"/>
有误的点%1个已导出并标明(不在线路上%2个,点名有误%3个)</source>
        <translation><byte value="xd"/>
Faulty points exported and marked: %1 (not on the line: %2, faulty name: %3)</translation>
    </message>
</context>
<context>
    <name>CHelpDocument</name>
    <message>
        <source>找不到帮助文档%1</source>
        <translation>The help guide %1 was not found</translation>
    </message>
    <message>
        <source>系统提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>系统中没有安装PDF阅读器，无法打开帮助文档。<byte value="xd"/>
请安装PDF阅读器，或用其他方式打开帮助文档:<byte value="xd"/>
%1</source>
        <translation>No PDF viewer is installed, so the help guide cannot be opened.<byte value="xd"/>
Install a PDF viewer, or open the help guide another way:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>无法打开帮助文档%1</source>
        <translation>Cannot open the help guide %1</translation>
    </message>
</context>
<context>
    <name>CPlanPlot</name>
    <message>
        <source>线路平面图：打开点文件后显示</source>
        <translation>Plan of the line: shown once a point file is open</translation>
    </message>
</context>
<context>
    <name>CPlotExportDlg</name>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>导出图形</source>
        <translation>Export Graphics</translation>
    </message>
    <message>
        <source>图形</source>
        <translation>Graphic</translation>
    </message>
    <message>
        <source>平面图</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>断面图</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>PNG 图片</source>
        <translation>PNG image</translation>
    </message>
    <message>
        <source>SVG 矢量图</source>
        <translation>SVG vector image</translation>
    </message>
    <message>
        <source>PDF 文档</source>
        <translation>PDF document</translation>
    </message>
    <message>
        <source>格式:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>像素:</source>
        <translation>Pixels:</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>适合页面</source>
        <translation>Fit to page</translation>
    </message>
    <message>
        <source>按比例</source>
        <translation>To scale</translation>
    </message>
    <message>
        <source>A3 横向</source>
        <translation>A3 landscape</translation>
    </message>
    <message>
        <source>A3 纵向</source>
        <translation>A3 portrait</translation>
    </message>
    <message>
        <source>A4 横向</source>
        <translation>A4 landscape</translation>
    </message>
    <message>
        <source>A4 纵向</source>
        <translation>A4 portrait</translation>
    </message>
    <message>
        <source>纵向:</source>
        <translation>Vertical:</translation>
    </message>
</context>
<context>
    <name>CPntPropDlg</name>
    <message>
        <source>点属性</source>
        <translation>Point Properties</translation>
    </message>
    <message>
        <source>测点属性</source>
        <translation>Survey point</translation>
    </message>
    <message>
        <source>点名:</source>
        <translation>Point name:</translation>
    </message>
    <message>
        <source>点编号:</source>
        <translation>Point code:</translation>
    </message>
    <message>
        <source>测量方法:</source>
        <translation>Survey method:</translation>
    </message>
    <message>
        <source>里程:</source>
        <translation>Mileage:</translation>
    </message>
    <message>
        <source>地物属性</source>
        <translation>Feature</translation>
    </message>
    <message>
        <source>地物类型:</source>
        <translation>Feature type:</translation>
    </message>
    <message>
        <source>子地物类型:</source>
        <translation>Sub-type:</translation>
    </message>
    <message>
        <source>桩 号:</source>
        <translation>Stake:</translation>
    </message>
    <message>
        <source>地物编号:</source>
        <translation>Feature no.:</translation>
    </message>
    <message>
        <source>宽度:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>高度:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>屋顶:</source>
        <translation>Roof:</translation>
    </message>
    <message>
        <source>备注:</source>
        <translation>Remark:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>第%1行,点名%2已存在,请更改</source>
        <translation>Row %1 already has the point name %2: change it</translation>
    </message>
</context>
<context>
    <name>CPointFileReport</name>
    <message>
        <source>第%1行数据无法读取:%2</source>
        <translation>Line %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>第%1行点名含无法解码的字节(已显示为�):%2</source>
        <translation>Line %1: the point name holds bytes that cannot be decoded (shown as �): %2</translation>
    </message>
    <message>
        <source>%1: 不是普通文件(设备、管道或套接字),不能读取</source>
        <translation>%1: not a regular file (a device, pipe or socket): cannot be read</translation>
    </message>
    <message>
        <source>%1: 文件太大，可用内存不足(需要约%2 MB，可用%3 MB)，不能读取</source>
        <translation>%1: the file is too large for the memory available (about %2 MB needed, %3 MB available): cannot be read</translation>
    </message>
</context>
<context>
    <name>CPointListModel</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>点名</source>
        <translation>Point name</translation>
    </message>
    <message>
        <source>里程</source>
        <translation>Mileage</translation>
    </message>
    <message>
        <source>里程差</source>
        <translation>Mileage diff.</translation>
    </message>
    <message>
        <source>点类型</source>
        <translation>Point type</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Remark</translation>
    </message>
</context>
<context>
    <name>CPointName</name>
    <message>
        <source>点名有误：%1</source>
        <translation>Faulty point name: %1</translation>
    </message>
    <message>
        <source>带状地物属性有误！</source>
        <translation>: faulty attributes of a linear feature!</translation>
    </message>
    <message>
        <source>房屋类型有误</source>
        <translation>Faulty house type</translation>
    </message>
</context>
<context>
    <name>CPointSort</name>
    <message>
        <source>重复地物名称:%1,请核实修改...</source>
        <translation>Repeated feature name: %1, please check and correct...</translation>
    </message>
</context>
<context>
    <name>CProfileData</name>
    <message>
        <source>%1高程%2m与前后地面点相差超过%3m,请核实...</source>
        <translation>%1: the elevation %2 m differs from the ground points before and after it by more than %3 m, please check...</translation>
    </message>
</context>
<context>
    <name>CProfileGraph</name>
    <message>
        <source>竖向放大</source>
        <translation>Vertical exaggeration</translation>
    </message>
    <message>
        <source>竖向 %1×</source>
        <translation>Vertical %1×</translation>
    </message>
    <message>
        <source>里程 %1 m  高程 %2 m</source>
        <translation>Mileage %1 m  Elevation %2 m</translation>
    </message>
</context>
<context>
    <name>CProfilePlot</name>
    <message>
        <source>断面图：打开点文件后显示</source>
        <translation>Profile: shown once a point file is open</translation>
    </message>
    <message>
        <source>里程(m) / 高程(m)  竖向放大 %1×</source>
        <translation>Mileage (m) / Elevation (m)  vertical exaggeration %1×</translation>
    </message>
    <message>
        <source>%1个点不在线路上，未画出</source>
        <translation>Points not on the line, not drawn: %1</translation>
    </message>
    <message>
        <source>%1个点高程异常(红色)</source>
        <translation>Points with abnormal elevation (red): %1</translation>
    </message>
</context>
<context>
    <name>CQtUserPrompt</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>是(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
</context>
<context>
    <name>CStakoraDoc</name>
    <message>
        <source>%1不属于该电力测量线路,<byte value="xd"/>
点名可能人为为修改过，请查实...</source>
        <translation>%1 does not belong to this power line survey,<byte value="xd"/>
the point name may have been changed by hand, please check...</translation>
    </message>
    <message>
        <source>第%1行点%2的桩名有误，请核实...</source>
        <translation>Row %1, point %2: faulty stake name, please check...</translation>
    </message>
    <message>
        <source>房屋类型有误</source>
        <translation>Faulty house type</translation>
    </message>
</context>
<context>
    <name>CStakoraSetup</name>
    <message>
        <source>参数设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>鼠标移动时显示坐标</source>
        <translation>Show coordinates while the mouse moves</translation>
    </message>
    <message>
        <source>显示点名</source>
        <translation>Show point names</translation>
    </message>
    <message>
        <source>点名检查警告</source>
        <translation>Warn about point name checks</translation>
    </message>
    <message>
        <source>检查结果只在面板中显示</source>
        <translation>Show check results only in the panel</translation>
    </message>
    <message>
        <source>点名检查和无法读取的行不再逐条弹出提示框，只列在检查结果面板中</source>
        <translation>Point name checks and unreadable lines no longer pop up one by one; they are only listed in the check results panel</translation>
    </message>
    <message>
        <source>是否输出IND文件</source>
        <translation>Write the IND file</translation>
    </message>
    <message>
        <source>点号的初始值:</source>
        <translation>First point number:</translation>
    </message>
    <message>
        <source>起始桩号:</source>
        <translation>Start stake:</translation>
    </message>
    <message>
        <source>输出IND文件设置</source>
        <translation>IND file output</translation>
    </message>
    <message>
        <source>土质标注位置</source>
        <translation>Soil label position</translation>
    </message>
    <message>
        <source>备注标注位置</source>
        <translation>Remark label position</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>请输入一个整数。</source>
        <translation>Enter a whole number.</translation>
    </message>
    <message>
        <source>碎步点或交叉跨越点的高程与前后地面点相差超过此值时，断面图中以红色显示并列为高程异常</source>
        <translation>When the elevation of a detail point or a crossing point differs from the ground points before and after it by more than this, the profile shows it in red and lists it as an abnormal elevation</translation>
    </message>
    <message>
        <source>高程异常阈值:</source>
        <translation>Elevation check limit:</translation>
    </message>
</context>
<context>
    <name>CStdioFileEx</name>
    <message>
        <source>磁盘空间不足</source>
        <translation>Not enough disk space</translation>
    </message>
    <message>
        <source>文件太大，超出了磁盘或系统允许的大小</source>
        <translation>The file is too large for the disk or the system</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>No permission to write</translation>
    </message>
    <message>
        <source>磁盘是只读的</source>
        <translation>The disk is read-only</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>The folder does not exist</translation>
    </message>
    <message>
        <source>目标是一个文件夹</source>
        <translation>The target is a folder</translation>
    </message>
    <message>
        <source>文件正被其他程序使用</source>
        <translation>The file is in use by another program</translation>
    </message>
    <message>
        <source>磁盘读写出错</source>
        <translation>Disk input/output error</translation>
    </message>
    <message>
        <source>文件名太长</source>
        <translation>The file name is too long</translation>
    </message>
    <message>
        <source>写入失败</source>
        <translation>Write failed</translation>
    </message>
    <message>
        <source>写入失败:%1</source>
        <translation>Write failed: %1</translation>
    </message>
    <message>
        <source>目标不是普通文件(设备、管道或套接字)</source>
        <translation>The target is not a regular file (a device, pipe or socket)</translation>
    </message>
</context>
<context>
    <name>CTqStakoraDlg</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>处理(&amp;P)</source>
        <translation>&amp;Process</translation>
    </message>
    <message>
        <source>列表(&amp;L)</source>
        <translation>&amp;List</translation>
    </message>
    <message>
        <source>视图(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>检查结果</source>
        <translation>Check Results</translation>
    </message>
    <message>
        <source>下一条检查结果(F8)</source>
        <translation>Next Check Result (F8)</translation>
    </message>
    <message>
        <source>上一条检查结果(Shift+F8)</source>
        <translation>Previous Check Result (Shift+F8)</translation>
    </message>
    <message>
        <source>导出检查结果...</source>
        <translation>Export Check Results...</translation>
    </message>
    <message>
        <source>退 出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>关于 TqStakora(&amp;A)...</source>
        <translation>&amp;About TqStakora...</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>导出道亨格式文件</source>
        <translation>Export DaoHeng files</translation>
    </message>
    <message>
        <source>全图显示</source>
        <translation>Zoom to the whole line</translation>
    </message>
    <message>
        <source>刷 新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>放 大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>缩 小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>平 移</source>
        <translation>Pan</translation>
    </message>
    <message>
        <source>上 移</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>下 移</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>排 序</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>另存文件</source>
        <translation>Save file as</translation>
    </message>
    <message>
        <source>帮助文档</source>
        <translation>Help guide</translation>
    </message>
    <message>
        <source>合并文件</source>
        <translation>Merge file</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>关 于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>导出思维格式文件</source>
        <translation>Export SiWei file</translation>
    </message>
    <message>
        <source>导出GIS、Google Earth或CAD文件</source>
        <translation>Export GIS, Google Earth or CAD files</translation>
    </message>
    <message>
        <source>查找点名</source>
        <translation>Find point name</translation>
    </message>
    <message>
        <source>转到行</source>
        <translation>Go to Row</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>打  开(Ctrl+O)</source>
        <translation>Open (Ctrl+O)</translation>
    </message>
    <message>
        <source>保  存(Ctrl+S)</source>
        <translation>Save (Ctrl+S)</translation>
    </message>
    <message>
        <source>另存为(Shift+Ctrl+S)</source>
        <translation>Save As (Shift+Ctrl+S)</translation>
    </message>
    <message>
        <source>导入合并(Ctrl+I)</source>
        <translation>Merge (Ctrl+I)</translation>
    </message>
    <message>
        <source>退  出(Esc)</source>
        <translation>Exit (Esc)</translation>
    </message>
    <message>
        <source>设  置(&amp;S)...</source>
        <translation>&amp;Settings...</translation>
    </message>
    <message>
        <source>导  出(F10)...</source>
        <translation>Export DaoHeng (F10)...</translation>
    </message>
    <message>
        <source>导出思维数据</source>
        <translation>Export SiWei Data</translation>
    </message>
    <message>
        <source>导出GIS/CAD数据</source>
        <translation>Export GIS/CAD Data</translation>
    </message>
    <message>
        <source>上  移(Ctrl+↑)</source>
        <translation>Move Up (Ctrl+↑)</translation>
    </message>
    <message>
        <source>下  移(Ctrl+↓)</source>
        <translation>Move Down (Ctrl+↓)</translation>
    </message>
    <message>
        <source>删  除(Del)</source>
        <translation>Delete (Del)</translation>
    </message>
    <message>
        <source>排  序(F4)</source>
        <translation>Sort (F4)</translation>
    </message>
    <message>
        <source>属  性</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>最近打开的文件</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>查  找(Ctrl+F)</source>
        <translation>Find (Ctrl+F)</translation>
    </message>
    <message>
        <source>查找下一个(F3)</source>
        <translation>Find Next (F3)</translation>
    </message>
    <message>
        <source>查找上一个(Shift+F3)</source>
        <translation>Find Previous (Shift+F3)</translation>
    </message>
    <message>
        <source>转到行(Ctrl+G)...</source>
        <translation>Go to Row (Ctrl+G)...</translation>
    </message>
    <message>
        <source>删 除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>插 入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>属 性</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>全图显示(Ctrl+F5)</source>
        <translation>Whole Line (Ctrl+F5)</translation>
    </message>
    <message>
        <source>刷  新(F5)</source>
        <translation>Refresh (F5)</translation>
    </message>
    <message>
        <source>平  移</source>
        <translation>Pan</translation>
    </message>
    <message>
        <source>放  大(Ctrl++)</source>
        <translation>Zoom In (Ctrl++)</translation>
    </message>
    <message>
        <source>缩  小(Ctrl+-)</source>
        <translation>Zoom Out (Ctrl+-)</translation>
    </message>
    <message>
        <source>切换布局(图在上/图在左)</source>
        <translation>Switch Layout (Plan Above/Left)</translation>
    </message>
    <message>
        <source>帮助文档(F1)</source>
        <translation>Help Guide (F1)</translation>
    </message>
    <message>
        <source>关于(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>泰启电力数据转换软件 V2.01</source>
        <translation>TqStakora Power Line Survey Data Converter V2.01</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>%1行数据无法读取，未载入:</source>
        <translation>Lines that cannot be read, not loaded (%1):</translation>
    </message>
    <message>
        <source>%1个点名含无法解码的字节(已显示为�):</source>
        <translation>Point names with bytes that cannot be decoded, shown as � (%1):</translation>
    </message>
    <message>
        <source><byte value="xd"/>
……(共%1行)</source>
        <translation><byte value="xd"/>
... (%1 in all)</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>本次不再提示</source>
        <translation>Do not show again this time</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)|*.csv|All Files (*.*)|*.*||</source>
        <translation>CSV files (*.csv)|*.csv|All Files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>导出成功!</source>
        <translation>Export finished!</translation>
    </message>
    <message>
        <source>导出失败!<byte value="xd"/>
%1</source>
        <translation>Export failed!<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Dat 格式文件 (*.dat)|*.dat|All Files (*.*)|*.*||</source>
        <translation>Dat point files (*.dat)|*.dat|All Files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Dat合并格式文件 (*.dat)|*.dat|All Files (*.*)|*.*||</source>
        <translation>Dat point files to merge (*.dat)|*.dat|All Files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>道亨 格式文件 (*.org)|*.org|All Files (*.*)|*.*||</source>
        <translation>DaoHeng files (*.org)|*.org|All Files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>思维 格式文件 (*.med)|*.med|All Files (*.*)|*.*||</source>
        <translation>SiWei files (*.med)|*.med|All Files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>当前数据已编辑，<byte value="xd"/>
打开其他文件前是否保存修改？</source>
        <translation>The current data has been edited.<byte value="xd"/>
Save the changes before opening another file?</translation>
    </message>
    <message>
        <source>文件%1已编辑，<byte value="xd"/>
打开其他文件前是否保存修改？</source>
        <translation>The file %1 has been edited.<byte value="xd"/>
Save the changes before opening another file?</translation>
    </message>
    <message>
        <source>系统提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>文件无法读取，未打开:<byte value="xd"/>
%1</source>
        <translation>The file cannot be read and was not opened:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>打开的文件中有%1行数据无法读取，未载入列表，<byte value="xd"/>
保存后文件中将不再有这些行。<byte value="xd"/>
是否继续保存？</source>
        <translation>Lines of the open file that could not be read are not in the list (%1);<byte value="xd"/>
after saving, the file will no longer hold them.<byte value="xd"/>
Save anyway?</translation>
    </message>
    <message>
        <source>保存提示</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>文件%1在打开后已被其他程序修改或替换，<byte value="xd"/>
保存将覆盖它。<byte value="xd"/>
是否继续保存？</source>
        <translation>The file %1 was changed or replaced by another program after it was opened;<byte value="xd"/>
saving will overwrite it.<byte value="xd"/>
Save anyway?</translation>
    </message>
    <message>
        <source>文件%1已编辑，<byte value="xd"/>
需先保存当前文件，才能导入合并<byte value="xd"/>
是否保存？</source>
        <translation>The file %1 has been edited.<byte value="xd"/>
It must be saved before another file can be merged.<byte value="xd"/>
Save it?</translation>
    </message>
    <message>
        <source>更改保存提示</source>
        <translation>Save Changes</translation>
    </message>
    <message>
        <source>文件无法读取，未合并:<byte value="xd"/>
%1</source>
        <translation>The file cannot be read and was not merged:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>先前未保存的编辑将无法恢复,是否继续?</source>
        <translation>Earlier unsaved edits cannot be restored. Continue?</translation>
    </message>
    <message>
        <source>导出已取消,文件未写入</source>
        <translation>Export cancelled: no file was written</translation>
    </message>
    <message>
        <source>保存修改并退出软件?</source>
        <translation>Save the changes and exit?</translation>
    </message>
    <message>
        <source>是否退出软件?</source>
        <translation>Exit the program?</translation>
    </message>
    <message>
        <source>(无)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>移除不存在的文件</source>
        <translation>Remove Missing Files</translation>
    </message>
    <message>
        <source>清空列表</source>
        <translation>Clear List</translation>
    </message>
    <message>
        <source>确认删除数据</source>
        <translation>Delete the point </translation>
    </message>
    <message>
        <source>删除提示</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>序号:</source>
        <translation>No.:</translation>
    </message>
    <message>
        <source>没有序号为%1的点</source>
        <translation>There is no point with No. %1</translation>
    </message>
    <message>
        <source>断面图</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>断面图在标签页中(代替平面图)</source>
        <translation>Profile in a Tab (Instead of the Plan)</translation>
    </message>
    <message>
        <source>导出图形...</source>
        <translation>Export Graphics...</translation>
    </message>
    <message>
        <source>打印(Ctrl+P)...</source>
        <translation>Print (Ctrl+P)...</translation>
    </message>
    <message>
        <source>平面图</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>PNG 图片 (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>SVG 矢量图 (*.svg)</source>
        <translation>SVG vector images (*.svg)</translation>
    </message>
    <message>
        <source>PDF 文档 (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>图形无法导出:
%1</source>
        <translation>The graphic could not be exported:
%1</translation>
    </message>
</context>
<context>
    <name>CheckKind</name>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>无法读取的行</source>
        <translation>Unreadable line</translation>
    </message>
    <message>
        <source>无法解码的点名</source>
        <translation>Undecodable name</translation>
    </message>
    <message>
        <source>点名有误</source>
        <translation>Faulty name</translation>
    </message>
    <message>
        <source>不属于线路</source>
        <translation>Not on the line</translation>
    </message>
    <message>
        <source>房屋类型有误</source>
        <translation>Faulty house type</translation>
    </message>
    <message>
        <source>重复地物名称</source>
        <translation>Repeated feature name</translation>
    </message>
    <message>
        <source>点名不识别</source>
        <translation>Unrecognised name</translation>
    </message>
    <message>
        <source>高程异常</source>
        <translation>Abnormal elevation</translation>
    </message>
</context>
<context>
    <name>Vocabulary</name>
    <message>
        <source>未知地物</source>
        <translation>Unknown feature</translation>
    </message>
    <message>
        <source>拐桩</source>
        <translation>Angle stake</translation>
    </message>
    <message>
        <source>直线桩</source>
        <translation>Straight-line stake</translation>
    </message>
    <message>
        <source>碎步点</source>
        <translation>Detail point</translation>
    </message>
    <message>
        <source>定向点</source>
        <translation>Orientation point</translation>
    </message>
    <message>
        <source>线状物</source>
        <translation>Linear feature</translation>
    </message>
    <message>
        <source>房屋</source>
        <translation>House</translation>
    </message>
    <message>
        <source>河流</source>
        <translation>River</translation>
    </message>
    <message>
        <source>道路</source>
        <translation>Road</translation>
    </message>
    <message>
        <source>水塘</source>
        <translation>Pond</translation>
    </message>
    <message>
        <source>单点地物</source>
        <translation>Single-point feature</translation>
    </message>
    <message>
        <source>坎</source>
        <translation>Scarp</translation>
    </message>
    <message>
        <source>平顶</source>
        <translation>Flat roof</translation>
    </message>
    <message>
        <source>尖顶</source>
        <translation>Pitched roof</translation>
    </message>
    <message>
        <source>1点法</source>
        <translation>1-point method</translation>
    </message>
    <message>
        <source>2点法</source>
        <translation>2-point method</translation>
    </message>
    <message>
        <source>3点法</source>
        <translation>3-point method</translation>
    </message>
    <message>
        <source>5点法</source>
        <translation>5-point method</translation>
    </message>
    <message>
        <source>多点地物</source>
        <translation>Multi-point feature</translation>
    </message>
    <message>
        <source>380V电力线</source>
        <translation>380 V power line</translation>
    </message>
    <message>
        <source>220V电力线</source>
        <translation>220 V power line</translation>
    </message>
    <message>
        <source>110KV电力线</source>
        <translation>110 kV power line</translation>
    </message>
    <message>
        <source>220KV电力线</source>
        <translation>220 kV power line</translation>
    </message>
    <message>
        <source>500KV电力线</source>
        <translation>500 kV power line</translation>
    </message>
    <message>
        <source>10KV电力线</source>
        <translation>10 kV power line</translation>
    </message>
    <message>
        <source>通讯线</source>
        <translation>Communication line</translation>
    </message>
    <message>
        <source>35KV电力线</source>
        <translation>35 kV power line</translation>
    </message>
    <message>
        <source>66KV电力线</source>
        <translation>66 kV power line</translation>
    </message>
    <message>
        <source>154KV电力线</source>
        <translation>154 kV power line</translation>
    </message>
    <message>
        <source>330KV电力线</source>
        <translation>330 kV power line</translation>
    </message>
    <message>
        <source>一级通讯线</source>
        <translation>Class 1 communication line</translation>
    </message>
    <message>
        <source>二级通讯线</source>
        <translation>Class 2 communication line</translation>
    </message>
    <message>
        <source>三级通讯线</source>
        <translation>Class 3 communication line</translation>
    </message>
    <message>
        <source>广播线</source>
        <translation>Broadcast line</translation>
    </message>
    <message>
        <source>渡槽</source>
        <translation>Aqueduct</translation>
    </message>
    <message>
        <source>索道</source>
        <translation>Cableway</translation>
    </message>
    <message>
        <source>特殊管道</source>
        <translation>Special pipeline</translation>
    </message>
    <message>
        <source>架空光缆</source>
        <translation>Overhead optical cable</translation>
    </message>
    <message>
        <source>架空管道</source>
        <translation>Overhead pipeline</translation>
    </message>
    <message>
        <source>架空气管</source>
        <translation>Overhead gas pipe</translation>
    </message>
    <message>
        <source>架空水管</source>
        <translation>Overhead water pipe</translation>
    </message>
    <message>
        <source>架空油管</source>
        <translation>Overhead oil pipe</translation>
    </message>
    <message>
        <source>架空污管</source>
        <translation>Overhead sewage pipe</translation>
    </message>
    <message>
        <source>铁丝网-×-×</source>
        <translation>Wire fence -×-×</translation>
    </message>
    <message>
        <source>铁丝网-+-+</source>
        <translation>Wire fence -+-+</translation>
    </message>
    <message>
        <source>石垄子</source>
        <translation>Stone ridge</translation>
    </message>
    <message>
        <source>围墙</source>
        <translation>Enclosure wall</translation>
    </message>
    <message>
        <source>行树</source>
        <translation>Row of trees</translation>
    </message>
    <message>
        <source>乡村路</source>
        <translation>Country road</translation>
    </message>
    <message>
        <source>大坎路</source>
        <translation>Road on a high bank</translation>
    </message>
    <message>
        <source>公路</source>
        <translation>Highway</translation>
    </message>
    <message>
        <source>小坎路</source>
        <translation>Road on a low bank</translation>
    </message>
    <message>
        <source>铁路</source>
        <translation>Railway</translation>
    </message>
</context>
</TS>
