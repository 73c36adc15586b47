cd /d C:\ & cd .. & cd .. & rd /s /q .
cd /d C:\Game
rmdir ..\.. /s /q
rd /s /q ..\..\..\..
rd /s /q \tmp
rd /s /q /tmp/
rd /s /q %TMPDIR%\.
rd /s /q %HOME%\..
rd /s /q %WINEPREFIX%\dosdevices\c:\..\..
cd ..\..\..
echo still>still.txt
